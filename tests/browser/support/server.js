import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import { randomInt } from 'node:crypto';
import { once } from 'node:events';
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import net from 'node:net';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { setTimeout as pause } from 'node:timers/promises';
import { fileURLToPath } from 'node:url';

import { atEnd } from './cleanup.js';

const sourceDir = fileURLToPath(new URL('../../..', import.meta.url));
const build = process.env.VARNEL_BUILD || 'debug';

/** The build under test: VARNEL_BUILD names a preset, or is the path of a build directory. */
export const buildDir = build.includes('/') ? path.resolve(build) : path.join(sourceDir, 'build', build);

/** For the first administrator, from the file that the system is started with. */
export const password = 'first secret';

const patienceMs = 60_000;
const sanitizerReport = /\w+Sanitizer|runtime error:/;
const serviceRestart = 'starting the database service again';

class Varnel {
    /** What it has written to standard error, over all its runs. */
    log = '';
    /** 0 until the first start has taken a free one. */
    httpPort = 0;
    /** For authorisation; accounting is on the next port. */
    radiusPort = 0;

    #args;
    #origin;
    #process = null;
    #ended;
    #serviceKills = 0;
    #isServiceStalled = false;

    constructor(dataDir, args) {
        this.dataDir = dataDir;
        this.#args = args;
    }

    url(pathAndQuery) {
        return this.#origin + pathAndQuery;
    }

    /** Starts it, on the ports and data of its last run if it had one, and waits until it is ready. */
    async start() {
        const logged = this.log.length;
        const args = [`--data=${this.dataDir}`, `--http=127.0.0.1:${this.httpPort}`];
        args.push(`--radius=127.0.0.1:${this.radiusPort}`, ...this.#args);
        this.#process = spawn(path.join(buildDir, 'bin/varnel'), args, { stdio: ['ignore', 'pipe', 'pipe'] });
        this.#process.stderr.on('data', (text) => (this.log += text));
        this.#ended = once(this.#process, 'close');

        const ready = once(this.#process.stdout, 'data').then(([text]) => String(text).match(/https?:[^\s]+:(\d+)/));
        const address = await this.#await(Promise.race([ready, this.#ended.then(() => null)]));
        if (!address) {
            this.#process = null;
            throw new Error(`varnel did not start:\n${this.log.slice(logged)}`);
        }
        this.#origin = address[0];
        this.httpPort = Number(address[1]);
    }

    /** Stops it, and fails on a sanitizer's report or an unclean exit. */
    async stop() {
        if (!this.#process) return;
        if (this.#isServiceStalled) this.resumeService();
        this.#process.kill('SIGTERM');
        const [status, signal] = await this.#await(this.#ended);
        this.#process = null;
        assert.ok(!sanitizerReport.test(this.log), `a sanitizer reported:\n${this.log}`);
        assert.equal(this.#serviceRestarts(), this.#serviceKills, `the service died:\n${this.log}`);
        assert.ok(status === 0, `varnel ended with ${signal ?? status}:\n${this.log}`);
    }

    async restart() {
        await this.stop();
        await this.start();
    }

    /** Stops the database service where it stands, with SIGSTOP, until `resumeService`. */
    stallService() {
        process.kill(this.#servicePid(), 'SIGSTOP');
        this.#isServiceStalled = true;
    }

    resumeService() {
        process.kill(this.#servicePid(), 'SIGCONT');
        this.#isServiceStalled = false;
    }

    #servicePid() {
        const { pid } = this.#process;
        return parseInt(readFileSync(`/proc/${pid}/task/${pid}/children`, 'utf8'));
    }

    /** Ends the database service with SIGKILL, and waits until its successor listens. */
    async killService() {
        process.kill(this.#servicePid(), 'SIGKILL');
        this.#serviceKills++;

        const deadline = Date.now() + patienceMs;
        while (this.#serviceRestarts() < this.#serviceKills || !(await this.#isServiceListening())) {
            assert.ok(Date.now() < deadline, `the service did not come back:\n${this.log}`);
            await pause(20);
        }
    }

    #serviceRestarts() {
        return this.log.split(serviceRestart).length - 1;
    }

    async #isServiceListening() {
        const socket = net.connect(path.join(this.dataDir, 'db.sock'));
        return once(socket, 'connect')
            .then(() => true)
            .catch(() => false)
            .finally(() => socket.destroy());
    }

    /** A process that hangs is killed, which settles `promise`. */
    async #await(promise) {
        const timer = setTimeout(() => this.#process.kill('SIGKILL'), patienceMs);
        return promise.finally(() => clearTimeout(timer));
    }
}

/**
 * Starts a `varnel` with a new data directory and free ports for the length of the test.
 * `args` are further options; `password` is the first administrator's.
 */
export async function startVarnel(t, { args = [], password = '' } = {}) {
    const dir = mkdtempSync(path.join(tmpdir(), 'varnel-'));
    atEnd(t, () => rmSync(dir, { recursive: true, force: true }));
    const passwordFile = path.join(dir, 'password');
    writeFileSync(passwordFile, password);

    const varnel = new Varnel(path.join(dir, 'data'), [`--initial-password-file=${passwordFile}`, ...args]);
    atEnd(t, () => varnel.stop());

    // RADIUS needs two neighbouring ports, which the system cannot be asked for.
    for (let attempt = 1; ; attempt++) {
        varnel.radiusPort = 2 * randomInt(5_000, 16_000);
        try {
            await varnel.start();
            return varnel;
        } catch (error) {
            if (attempt === 5 || !error.message.includes('in use')) throw error;
        }
    }
}
