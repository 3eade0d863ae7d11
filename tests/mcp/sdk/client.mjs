// Drives the server with the official MCP TypeScript SDK client over stdio:
// connect (initialize and the initialized notification), list the tools,
// call them, ping, close. Usage: node client.mjs SERVER_PROGRAM
// The program is the shipped server.
import assert from "node:assert/strict";
import fs from "node:fs";
import path from "node:path";
import { launch } from "./launch.mjs";

const { client, connect, close, scratch, root, stderr } = launch(process.argv[2], "sarnet-sdk");

try {
  await connect();
  assert.deepEqual(client.getServerVersion(), { name: "sarnet", version: "1.0" });
  assert.deepEqual(client.getServerCapabilities(), { tools: { listChanged: false } });
  assert.match(client.getInstructions(), /^Sarnet workbooks with Sarnet's engine: /);

  const { tools } = await client.listTools();
  assert.deepEqual(
    tools.map((t) => t.name),
    ["open_workbook", "list_sheets", "read_range", "write_cells", "run_macro", "save_workbook", "macro_guide"],
  );
  const write = tools.find((t) => t.name === "write_cells");
  assert.deepEqual(write.inputSchema.required, ["cells"]);
  assert.deepEqual(write.inputSchema.properties.cells.additionalProperties, { type: "string" });
  assert.equal(tools.find((t) => t.name === "list_sheets").inputSchema.required, undefined);

  const wrote = await client.callTool({ name: "write_cells", arguments: { cells: { A1: "=1+1", B1: "<x>" } } });
  assert.equal(wrote.isError, false);
  assert.deepEqual(JSON.parse(wrote.content[0].text), { errors: {}, sheet: "Sheet1", values: { A1: 2, B1: "<x>" } });

  const sheets = await client.callTool({ name: "list_sheets", arguments: {} });
  assert.deepEqual(JSON.parse(sheets.content[0].text).sheets[0], { name: "Sheet1", cells: 2, used: "A1:B1" });

  const guide = await client.callTool({ name: "macro_guide" });
  assert.equal(guide.content.length, 1);
  assert.equal(guide.content[0].type, "text");
  assert.match(guide.content[0].text, /Cell\("B2"\)\.value/);

  // A relative path joins the root; the answer names the full path.
  const saved = await client.callTool({ name: "save_workbook", arguments: { path: "book.xlsx" } });
  assert.equal(saved.isError, false, saved.content[0].text);
  assert.deepEqual(JSON.parse(saved.content[0].text), { saved: path.join(root, "book.xlsx") });
  assert.equal(fs.readFileSync(path.join(root, "book.xlsx")).subarray(0, 2).toString(), "PK");
  const opened = await client.callTool({ name: "open_workbook", arguments: { path: "book.xlsx" } });
  assert.equal(opened.isError, false, opened.content[0].text);
  assert.equal(JSON.parse(opened.content[0].text).current, "Sheet1");
  const read = await client.callTool({ name: "read_range", arguments: { range: "A1:B1" } });
  assert.deepEqual(JSON.parse(read.content[0].text).values, [[2, "<x>"]]);

  const refused = await client.callTool({ name: "save_workbook", arguments: { path: "/etc/x.xlsx" } });
  assert.equal(refused.isError, true);
  assert.match(refused.content[0].text, /^\/etc\/x\.xlsx is outside the folder Sarnet may use/);

  const unknown = await client.callTool({ name: "nope", arguments: {} });
  assert.equal(unknown.isError, true);
  assert.equal(unknown.content[0].text, "unknown tool: nope");

  // Output a macro writes to the process's standard output must not break
  // the protocol stream the client is reading.
  const forged = '{"jsonrpc":"2.0","id":99}';
  const noisy = await client.callTool({
    name: "run_macro",
    arguments: { code: `import sys\nprint('${forged}')\nsys.stdout.write('${forged}\\n')\nsys.stdout.flush()` },
  });
  assert.equal(noisy.isError, false, noisy.content[0].text);
  await client.ping();
  assert.match(stderr(), /\{"jsonrpc":"2.0","id":99\}/);

  await client.ping();
  // End of input: the server exits by itself, cleanly, with nothing on
  // standard error but the macro's output, and leaves no folder behind.
  assert.deepEqual(await close(), { code: 0, signal: null });
  assert.match(stderr(), /^(\{"jsonrpc":"2.0","id":99\}\n?)+$/);
  assert.deepEqual(fs.readdirSync(path.join(scratch, "tmp")), []);
  console.log("sdk client: all checks passed");
} finally {
  await client.close();
  fs.rmSync(scratch, { recursive: true, force: true });
}
