// A macro that reaches the chemistry engine through the shipped server: it
// flashes a propane/butane mixture with the chem module and writes the
// vapour fraction and the phase compositions into cells, which are read back.
// Usage: node chem_macro_client.mjs SERVER_PROGRAM
import assert from "node:assert/strict";
import fs from "node:fs";
import { launch } from "./launch.mjs";

const { client, connect, close, call, scratch, stderr } = launch(process.argv[2], "sarnet-sdk-chem-macro");

const macro = `import chem
m = chem.Mixture({"C3": 0.4, "nC4": 0.6})
f = m.flash(330.0, 10e5)
Cells(1, 1).value = "Component"
Cells(1, 2).value = "x"
Cells(1, 3).value = "y"
for i, (cid, x, y) in enumerate(zip(m.ids, f.x, f.y), start=2):
    Cells(i, 1).value = cid
    Cells(i, 2).value = round(x, 4)
    Cells(i, 3).value = round(y, 4)
Cells(4, 1).value = "beta"
Cells(4, 2).value = round(f.vapor_frac, 4)
`;

try {
  await connect();
  const ran = JSON.parse(await call("run_macro", { code: macro }));
  assert.equal(ran.output, "Macro ran. ✓");
  const read = JSON.parse(await call("read_range", { range: "A1:C4" }));
  assert.deepEqual(read.values, [["Component", "x", "y"], ["C3", 0.3299, 0.5579], ["nC4", 0.6701, 0.4421],
                                 ["beta", 0.3075, ""]]);
  assert.deepEqual(await close(), { code: 0, signal: null });
  assert.equal(stderr(), "");
  console.log("sdk chem macro client: all checks passed");
} catch (e) {
  console.error(stderr());
  throw e;
} finally {
  await client.close();
  fs.rmSync(scratch, { recursive: true, force: true });
}
