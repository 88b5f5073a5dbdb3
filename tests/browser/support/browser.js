import assert from 'node:assert/strict';
import { existsSync } from 'node:fs';
import path from 'node:path';

import axe from 'axe-core';
import { chromium } from 'playwright-core';

import { atEnd } from './cleanup.js';

const timeoutMs = 30_000;
const browsers = new WeakMap();

function findChromium() {
    const found = process.env.PATH.split(path.delimiter)
        .map((dir) => path.join(dir, 'chromium'))
        .find((file) => existsSync(file));
    assert.ok(found, 'chromium is not on PATH');
    return found;
}

function browserFor(t) {
    if (!browsers.has(t)) {
        const launched = chromium.launch({ executablePath: findChromium(), args: ['--disable-gpu', '--disable-quic'] });
        browsers.set(t, launched);
        atEnd(t, async () => (await launched).close());
    }
    return browsers.get(t);
}

/**
 * Opens `url` as a new visitor, with cookies of their own; `page.context().newPage()` is that visitor's second tab.
 * An uncaught script error or a breach of the content security policy, in any of their tabs, fails the test.
 * `options` are those of Playwright's `newContext`, such as `viewport`.
 */
export async function openPage(t, url, options = {}) {
    const browser = await browserFor(t);
    const context = await browser.newContext({ viewport: { width: 1280, height: 800 }, ...options });
    context.setDefaultTimeout(timeoutMs);

    const problems = [];
    context.on('weberror', (event) => problems.push(event.error().stack || String(event.error())));
    context.on('console', (message) => {
        if (/Content.Security.Policy/.test(message.text())) problems.push(message.text());
    });
    atEnd(t, () => assert.ok(problems.length === 0, `the page reported:\n${problems.join('\n')}`));

    const page = await context.newPage();
    await page.goto(url);
    return page;
}

/** Waits until the server's answer to the last action is on the page. */
export const settle = (page) => page.locator('body:not([aria-busy])').waitFor();

export const button = (scope, name) => scope.getByRole('button', { name, exact: true });

/** The download that `action` brings about, whether the browser books it to the page or to a window that it opens. */
export async function downloadFrom(page, action) {
    const inWindow = page.waitForEvent('popup').then((popup) => popup.waitForEvent('download'));
    const [download] = await Promise.all([Promise.any([page.waitForEvent('download'), inWindow]), action()]);
    return download;
}

/** Fails on what axe finds to be a serious or critical barrier on the page as it stands. */
export async function assertAccessible(page) {
    await page.evaluate(axe.source);
    const { violations } = await page.evaluate(() => window.axe.run({ preload: false, resultTypes: ['violations'] }));
    const findings = violations
        .filter(({ impact }) => impact === 'serious' || impact === 'critical')
        .flatMap(({ id, nodes }) => nodes.map((node) => `${id}: ${node.html}\n${node.failureSummary}`));
    assert.ok(findings.length === 0, `the page is not accessible:\n${findings.join('\n')}`);
}

/** Saves the page as `name`.png in the directory that VARNEL_SCREENSHOTS names; without one, does nothing. */
export async function screenshot(page, name) {
    const dir = process.env.VARNEL_SCREENSHOTS;
    if (dir) await page.screenshot({ path: path.join(dir, `${name}.png`), fullPage: true, caret: 'initial' });
}

/** Keeps a screenshot of the page, and fails unless it is accessible. */
export async function inspect(page, name) {
    await screenshot(page, name);
    await assertAccessible(page);
}
