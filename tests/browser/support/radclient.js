import { spawn } from 'node:child_process';
import { once } from 'node:events';

/**
 * Sends one packet as a router would. `kind` is 'auth' or 'acct'; `attributes` is like `{ 'User-Name': 'ann' }`.
 * Gives the reply as `{ code: 'Access-Accept', attributes: { 'Session-Timeout': '60' } }`; its code is null when no
 * valid one came within `timeout` seconds.
 */
export async function radclient(varnel, kind, secret, attributes, { timeout = 5 } = {}) {
    const server = `127.0.0.1:${varnel.radiusPort + (kind === 'acct' ? 1 : 0)}`;
    const client = spawn('radclient', ['-x', '-r', '1', '-t', String(timeout), server, kind, secret]);
    const lines = Object.entries(attributes).map(([name, value]) => `${name} = ${JSON.stringify(value)}\n`);
    client.stdin.end(lines.join(''));

    let output = '';
    let errors = '';
    client.stdout.on('data', (text) => (output += text));
    client.stderr.on('data', (text) => (errors += text));
    await once(client, 'close');
    if (!/^Sent /m.test(output)) throw new Error(`radclient sent nothing:\n${errors}`);

    const [, code = null, rest = ''] = output.match(/^Received (\S+)(.*)/ms) ?? [];
    const pairs = [...rest.matchAll(/^\t(\S+) = "?(.*?)"?$/gm)].map(([, name, value]) => [name, value]);
    return { code, attributes: Object.fromEntries(pairs) };
}
