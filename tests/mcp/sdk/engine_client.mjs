// Drives the shipped server, on its real engine, with the official MCP SDK
// client: write formulas, read the values back, save a .sarnet workbook,
// change the book, reopen the saved file and find the saved state.
// Usage: node engine_client.mjs SERVER_PROGRAM
import assert from "node:assert/strict";
import fs from "node:fs";
import path from "node:path";
import { launch } from "./launch.mjs";

const { client, connect, close, call, scratch, root, stderr } = launch(process.argv[2], "sarnet-sdk-engine");

try {
  await connect();
  const wrote = JSON.parse(await call("write_cells", { cells: { A1: "2", B1: "=A1*3", C1: "=SUM(A1:B1)" } }));
  assert.deepEqual(wrote, { errors: {}, sheet: "Sheet1", values: { A1: 2, B1: 6, C1: 8 } });

  const read = JSON.parse(await call("read_range", { range: "A1:C1" }));
  assert.deepEqual(read.values, [[2, 6, 8]]);
  assert.deepEqual(read.formulas, { B1: "=A1*3", C1: "=SUM(A1:B1)" });

  const saved = JSON.parse(await call("save_workbook", { path: "book.sarnet" }));
  assert.deepEqual(saved, { saved: path.join(root, "book.sarnet") });
  assert.equal(fs.readFileSync(path.join(root, "book.sarnet"), "utf8")[0], "{");
  assert.deepEqual(fs.readdirSync(root), ["book.sarnet"]);

  await call("write_cells", { cells: { A1: "100" } });
  const opened = JSON.parse(await call("open_workbook", { path: "book.sarnet" }));
  assert.equal(opened.current, "Sheet1");
  const again = JSON.parse(await call("read_range", { range: "A1:C1" }));
  assert.deepEqual(again.values, [[2, 6, 8]]);
  await client.ping();
  assert.deepEqual(await close(), { code: 0, signal: null });
  assert.equal(stderr(), "");
  assert.deepEqual(fs.readdirSync(path.join(scratch, "tmp")), []);
  console.log("sdk engine client: all checks passed");
} catch (e) {
  console.error(stderr());
  throw e;
} finally {
  await client.close();
  fs.rmSync(scratch, { recursive: true, force: true });
}
