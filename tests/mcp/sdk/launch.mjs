// Starts a server program under the MCP SDK's stdio transport in a scratch
// folder of its own (workbook root and temporary folder inside it), with
// the program's standard error collected for the checks, and its end: after
// the client closes (which ends the program's input) the program must exit
// by itself with status 0.
import assert from "node:assert/strict";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { Client } from "@modelcontextprotocol/sdk/client/index.js";
import { StdioClientTransport } from "@modelcontextprotocol/sdk/client/stdio.js";

export function launch(program, label) {
  const scratch = fs.realpathSync(fs.mkdtempSync(path.join(os.tmpdir(), label + "-")));
  const root = path.join(scratch, "root");
  fs.mkdirSync(root);
  fs.mkdirSync(path.join(scratch, "tmp"));
  const transport = new StdioClientTransport({
    command: path.resolve(program),
    args: [],
    cwd: root,
    env: { ...process.env, TMPDIR: path.join(scratch, "tmp"), SARNET_MCP_ROOT: root },
    stderr: "pipe",
  });
  let stderr = "";
  transport.stderr.on("data", (chunk) => (stderr += chunk));
  const client = new Client({ name: label + "-test", version: "1.0" });
  let exited = null;
  // Call after connecting: the exit status, once the client has closed.
  async function connect() {
    await client.connect(transport);
    // The transport keeps its child process in a field of its own.
    const child = transport._process;
    if (!child) throw new Error("the SDK transport no longer exposes its child process");
    exited = new Promise((resolve) => child.once("exit", (code, signal) => resolve({ code, signal })));
  }
  async function close() {
    await client.close();
    return exited ? await exited : null;
  }
  // A tool call that must succeed; its answer's text.
  async function call(name, args) {
    const r = await client.callTool({ name, arguments: args });
    assert.equal(r.isError, false, `${name}: ${r.content[0].text}`);
    return r.content[0].text;
  }
  return { client, connect, close, call, scratch, root, stderr: () => stderr };
}
