// An assistant's session with the shipped server through the official MCP
// SDK client: read the macro guide, run its "totals by region" example on
// a sheet of data, read the totals back and save them.
// Usage: node macro_client.mjs SERVER_PROGRAM
import assert from "node:assert/strict";
import fs from "node:fs";
import path from "node:path";
import { launch } from "./launch.mjs";

const { client, connect, close, call, scratch, root, stderr } = launch(process.argv[2], "sarnet-sdk-macro");

try {
  await connect();
  const guide = await call("macro_guide", {});
  const heading = "EXAMPLE: totals by region in H1:I5, bold header\n";
  assert.ok(guide.includes(heading), "the guide has the totals example");
  const example = guide.split(heading)[1].split("\n\n")[0];

  const data = [["Region", "Sales"], ["North", 120], ["South", 80], ["East", 45], ["North", 30],
                ["West", 10], ["East", 5], ["South", 20]];
  const cells = {};
  data.forEach((row, i) => row.forEach((v, j) => (cells["AB"[j] + (i + 1)] = String(v))));
  await call("write_cells", { cells });

  const ran = JSON.parse(await call("run_macro", { code: example }));
  assert.equal(ran.output, "Macro ran. ✓");

  const totals = [["Region", "Total"], ["East", 50], ["North", 150], ["South", 100], ["West", 10]];
  const read = JSON.parse(await call("read_range", { range: "H1:I5" }));
  assert.deepEqual(read.values, totals);

  await call("save_workbook", { path: "totals.sarnet" });
  const book = JSON.parse(fs.readFileSync(path.join(root, "totals.sarnet"), "utf8"));
  const raw = book.sheets.Sheet1.raw;
  assert.deepEqual(["H1", "I1", "H2", "I2", "H5", "I5"].map((k) => raw[k]),
                   ["Region", "Total", "East", "50", "West", "10"]);
  assert.equal(book.sheets.Sheet1.style.H1.bold, true);
  assert.deepEqual(await close(), { code: 0, signal: null });
  assert.equal(stderr(), "");
  assert.deepEqual(fs.readdirSync(path.join(scratch, "tmp")), []);
  console.log("sdk macro client: all checks passed");
} catch (e) {
  console.error(stderr());
  throw e;
} finally {
  await client.close();
  fs.rmSync(scratch, { recursive: true, force: true });
}
