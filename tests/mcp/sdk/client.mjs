// Drives the server with the official MCP TypeScript SDK client over stdio:
// connect (initialize and the initialized notification), list the tools,
// call them, ping, close. Usage: node client.mjs SERVER_PROGRAM
// The program is the server built over the test stand-in runtime.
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
  assert.deepEqual(JSON.parse(wrote.content[0].text), { errors: {}, values: { A1: "=1+1", B1: "<x>" } });

  const sheets = await client.callTool({ name: "list_sheets", arguments: {} });
  assert.equal(JSON.parse(sheets.content[0].text).sheets[0].cells, 2);

  const guide = await client.callTool({ name: "macro_guide" });
  assert.deepEqual(guide.content, [{ type: "text", text: 'Cell("A1").value = 1  # sets A1' }]);

  // The stand-in echoes what it was handed; the answer names the path.
  fs.writeFileSync(path.join(root, "book.xlsx"), "PK");
  const opened = await client.callTool({ name: "open_workbook", arguments: { path: "book.xlsx" } });
  assert.deepEqual(JSON.parse(opened.content[0].text), { opened: path.join(root, "book.xlsx") });

  const refused = await client.callTool({ name: "save_workbook", arguments: { path: "/etc/x.xlsx" } });
  assert.equal(refused.isError, true);
  assert.match(refused.content[0].text, /^\/etc\/x\.xlsx is outside the folder Sarnet may use/);

  const unknown = await client.callTool({ name: "nope", arguments: {} });
  assert.equal(unknown.isError, true);
  assert.equal(unknown.content[0].text, "unknown tool: nope");

  // Output a macro writes to the process's standard output must not break
  // the protocol stream the client is reading.
  const noisy = await client.callTool({ name: "run_macro", arguments: { code: "stdout:{\"jsonrpc\":\"2.0\",\"id\":99}" } });
  assert.equal(noisy.isError, false);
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
