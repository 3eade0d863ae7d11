// Every package a lockfile pins must declare (in its `engines` field) that
// it runs on the Node that scripts/setup installs on Debian 12 (18.19 and
// later 18.x): else `npm ci` warns EBADENGINE there and the package may
// not work. Reads ranges of the forms npm packages use here (">=x",
// ">= x", "^x", "x || y", "*"); any other form fails, to be looked at.
// Usage: node lock_engines.mjs LOCKFILE...
import fs from "node:fs";

const NODE = [18, 19, 0];

function parse(v) {
  const m = /^v?(\d+)(?:\.(\d+))?(?:\.(\d+))?$/.exec(v.trim());
  if (!m) return null;
  return [Number(m[1]), Number(m[2] ?? 0), Number(m[3] ?? 0)];
}
const cmp = (a, b) => a[0] - b[0] || a[1] - b[1] || a[2] - b[2];

// Whether one comparator set (space-separated comparators) admits NODE;
// null for a form this check does not read.
function admits(set) {
  const parts = set.replace(/(>=|<=|>|<|\^|~|=)\s+/g, "$1").trim().split(/\s+/);
  for (const p of parts) {
    if (p === "*" || p === "") continue;
    const m = /^(>=|<=|>|<|\^|=)?(.+)$/.exec(p);
    const v = parse(m[2]);
    if (!v) return null;
    const c = cmp(NODE, v);
    const op = m[1] ?? "=";
    const ok = op === ">=" ? c >= 0 : op === ">" ? c > 0 : op === "<=" ? c <= 0 : op === "<" ? c < 0
      : op === "^" ? c >= 0 && NODE[0] === v[0] : c === 0;
    if (!ok) return false;
  }
  return true;
}

let bad = 0;
for (const file of process.argv.slice(2)) {
  const lock = JSON.parse(fs.readFileSync(file, "utf8"));
  for (const [name, pkg] of Object.entries(lock.packages ?? {})) {
    const range = pkg.engines?.node;
    if (!name || range === undefined) continue;
    const verdicts = range.split("||").map(admits);
    if (verdicts.includes(true)) continue;
    bad++;
    console.error(`${file}: ${name} ${pkg.version} declares node "${range}"` +
      (verdicts.includes(null) ? " (a form this check does not read)" : ""));
  }
}
if (bad) process.exit(1);
console.log("every locked package accepts Node " + NODE.join("."));
