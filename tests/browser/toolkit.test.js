// The toolkit in a real browser, against the showcase servlet.

import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import path from 'node:path';
import { test } from 'node:test';

import { buildDir, button, inspect, openPage, settle, startVarnel } from './support/varnel.js';

const phone = { viewport: { width: 360, height: 740 } };

const textbox = (scope, name) => scope.getByRole('textbox', { name });
const firstCell = (page) => page.locator('tbody td:nth-child(2)').first().textContent();
const hasFocus = (locator) => locator.evaluate((element) => element === document.activeElement);
const resultOf = (page) => page.locator('.notice').textContent();

async function click(page, name) {
    await button(page, name).click();
    await settle(page);
}

async function press(page, ...keys) {
    for (const key of keys) {
        await page.keyboard.press(key);
        await settle(page);
    }
}

async function logIn(page) {
    await settle(page);
    await page.getByLabel('Password').fill('secret');
    await press(page, 'Enter');
}

async function start(t, options) {
    const varnel = await startVarnel(t, { args: [`--servlet=${path.join(buildDir, 'tests/showcase_servlet.so')}`] });
    const page = await openPage(t, varnel.url('/varnel'), options);
    await logIn(page);
    return { varnel, page };
}

/** The answers to the requests, polls aside, that `act` causes. */
async function answersTo(page, act) {
    const answers = [];
    const note = (response) => response.request().postData()?.includes('poll=') || answers.push(response.text());
    page.on('response', note);
    await act();
    await settle(page);
    page.off('response', note);
    return Promise.all(answers);
}

test('a click redraws only what changed, in one request', async (t) => {
    const { page } = await start(t);
    await page.locator('table').evaluate((table) => (table.isTheSame = true));

    for (const act of [() => page.getByLabel('Select person002').check(), () => page.getByText('person003').click()]) {
        const answers = await answersTo(page, act);
        assert.equal(answers.length, 1);
        assert.doesNotMatch(answers[0], /<table|Log out/);
    }
    await page.getByRole('dialog', { name: 'person003' }).waitFor();
    assert.ok(await page.locator('table').evaluate((table) => table.isTheSame));
});

test('the first page weighs less than 100 kB, and its style sheet is swapped with it', async (t) => {
    const { varnel } = await start(t);
    const page = await openPage(t, varnel.url('/varnel'));
    const bytes = await page.evaluate(() => performance.getEntries().reduce((sum, each) => sum + (each.decodedBodySize ?? 0), 0));
    assert.ok(bytes > 10_000 && bytes < 100_000, `${bytes} bytes`);

    const accent = () => page.evaluate(() => getComputedStyle(document.body).accentColor);
    assert.equal(await accent(), 'rgb(90, 60, 170)');
    await logIn(page);
    assert.equal(await accent(), 'rgb(31, 95, 191)');
});

test('typing, caret, focus, choices and folded groups survive a redraw', async (t) => {
    const { page } = await start(t);
    await click(page, 'Forms');
    await click(page, 'Keep redrawing');
    const redrawn = async () => {
        const ticks = page.getByText(/^Redrawn/);
        await ticks.filter({ hasNotText: await ticks.textContent() }).waitFor();
    };

    await page.getByText('Limits').click();
    await page.getByLabel('Weekly').check();
    await page.getByLabel('Colour').selectOption('Green');
    await page.getByLabel('Active').check();
    await page.getByLabel('PIN').fill('1234');
    await page.getByLabel('Comment').fill('\nnote');
    await page.getByText('Name:').click();
    await page.keyboard.type('<script>');
    await press(page, 'ArrowLeft');
    await redrawn();
    await page.keyboard.type('x');
    await press(page, 'Enter');
    const saved = 'Saved <scriptx>|1234|1|true|\nnote||true';
    assert.equal(await resultOf(page), saved);

    await redrawn();
    assert.equal(await page.getByLabel('PIN').inputValue(), '1234');
    await page.reload();
    assert.equal(await page.getByLabel('Name').inputValue(), '<scriptx>');
    assert.equal(await page.getByLabel('Comment').inputValue(), '\nnote');
    assert.equal(await page.getByLabel('PIN').inputValue(), '');
    assert.ok(await page.getByLabel('Weekly').isVisible());
    await click(page, 'Save');
    assert.equal(await resultOf(page), saved);

    await page.getByLabel('PIN').fill('5678');
    await click(page, 'Clear');
    assert.equal((await page.getByLabel('Name').inputValue()) + (await page.getByLabel('PIN').inputValue()), '');
});

test('what is typed and clicked while an answer is under way is not lost', async (t) => {
    const { page } = await start(t);
    await click(page, 'Forms');
    let release;
    const released = new Promise((resolve) => (release = resolve));
    await page.route('**/*?exchange', (route) => released.then(() => route.continue()));

    await page.getByLabel('Name').fill('first');
    await button(page, 'Clear').click();
    await page.getByLabel('Name').fill('second');
    await button(page, 'Save').click();
    await page.getByLabel('Name').fill('third');
    release();
    await settle(page);
    assert.match(await resultOf(page), /^Saved second\|/);
    assert.equal(await page.getByLabel('Name').inputValue(), 'third');
});

test('bad input is marked at its field, which comes into view, and nothing is saved', async (t) => {
    const { page } = await start(t);
    await click(page, 'Forms');
    const uptime = page.getByLabel('Uptime');
    await page.getByText('Limits').click();
    await uptime.fill('9'.repeat(5000));
    await page.getByText('Limits').click();

    await click(page, 'Save');
    assert.equal(await page.locator('.notice').count(), 0);
    assert.equal(await uptime.getAttribute('aria-invalid'), 'true');
    assert.equal((await uptime.inputValue()).length, 5000);
    assert.ok(await hasFocus(uptime));

    await uptime.fill('1h');
    assert.equal(await uptime.getAttribute('aria-invalid'), null);
    await click(page, 'Save');
    assert.match(await resultOf(page), /\|1h\|/);
});

test('a table is paged, sorted, searched, selected and acted on by keyboard', async (t) => {
    const { page } = await start(t);
    await page.getByText('person100').scrollIntoViewIfNeeded();
    await button(page, 'Next page').focus();
    await press(page, 'Enter', 'Enter', 'Enter');
    assert.equal(await firstCell(page), 'person201');
    assert.equal(await page.locator('.table').evaluate((table) => table.scrollTop), 0);
    await textbox(page, 'Page').fill('1');
    await press(page, 'Enter');
    await button(page, 'Name').focus();
    await press(page, 'Enter');
    assert.equal(await firstCell(page), 'person250');

    await press(page, 'Tab', 'Space', 'ArrowDown', 'ArrowDown', 'Space');
    assert.ok(await page.getByLabel('Select all').evaluate((box) => box.indeterminate));
    await page.getByRole('menuitem', { name: 'Generate' }).focus();
    await press(page, 'ArrowDown', 'ArrowLeft', 'ArrowDown', 'Enter');
    await page.getByRole('dialog').getByText('Remove the selected people?').waitFor();
    await press(page, 'Tab', 'Enter');
    assert.equal(await resultOf(page), 'Remove: 2');
    assert.equal(await firstCell(page), 'person249');
    assert.ok(await hasFocus(page.getByRole('menuitem', { name: 'Edit' })));

    await page.getByLabel('Select all').check();
    await page.getByText('Total: 248 · Selected: 100').waitFor();
    await textbox(page, 'Search').fill('nobody');
    await press(page, 'Enter');
    await page.getByText('Nothing to show').waitFor();
});

test('windows stack, keep the result line in front, and give the focus back', async (t) => {
    const { page } = await start(t);
    const row = page.getByRole('row', { name: 'person002' });
    await row.focus();
    await press(page, 'Enter');
    assert.ok(await hasFocus(textbox(page, 'Name')));
    await page.getByLabel('Phone').fill('555');

    await click(page, 'Another');
    await page.reload();
    const top = page.getByRole('dialog', { name: 'Somebody else' });
    await button(top, 'Fail').click();
    await button(top.getByRole('alert'), 'Close').click();
    assert.equal(await page.getByRole('alert').count(), 0);

    await press(page, 'Escape');
    assert.equal(await page.getByLabel('Phone').inputValue(), '555');
    await press(page, 'Enter');
    assert.equal(await page.getByRole('status').textContent(), 'Saved person002');

    await row.focus();
    await press(page, 'Enter', 'Escape');
    assert.ok(await hasFocus(row));
});

test('a file goes up and comes down, and commands open a window and post a form', async (t) => {
    const { varnel, page } = await start(t);
    // Asked for early: the browser takes a moment before it hands file choosers over, and a key does not wait for that.
    const chooser = page.waitForEvent('filechooser');
    await click(page, 'Forms');
    await page.getByRole('tab', { name: 'Inputs' }).focus();
    await press(page, 'ArrowLeft', 'Tab', 'Tab', 'Space');

    const buffer = Buffer.alloc(5_000_000, 'archive');
    await (await chooser).setFiles({ name: 'backup.tar', mimeType: 'application/x-tar', buffer });
    await page.getByText('Stored').waitFor();
    assert.ok(readFileSync(path.join(varnel.dataDir, 'pckg/backup.tar')).equals(buffer));
    await page.getByLabel('Archive:').setInputFiles({ name: 'notes.txt', mimeType: 'text/plain', buffer });
    await page.getByText('not allowed').waitFor();

    const download = await page.request.get(varnel.url(await page.getByRole('link').getAttribute('href')));
    assert.ok((await download.body()).equals(buffer));

    const [popup] = await Promise.all([page.waitForEvent('popup'), click(page, 'Open a window')]);
    await button(popup, 'Log in').waitFor();

    await page.route('https://gateway.example/pay', (route) => route.fulfill({ body: `Got ${route.request().postData()}` }));
    await button(page, 'Pay').click();
    await page.getByText('Got submit=a%26b').waitFor();
});

test('a second tab follows the first, and a stale click is redrawn instead of applied', async (t) => {
    const { page } = await start(t);
    const second = await page.context().newPage();
    await second.goto(page.url());
    await click(page, 'Forms');
    await second.getByLabel('Name').waitFor();

    // Held back, the second tab's timers cannot bring it up to date.
    await second.evaluate(() => (window.setTimeout = () => 0));
    await click(second, 'Clear');
    await page.reload();
    await page.getByLabel('Colour').selectOption('Blue');
    await click(page, 'Save');

    await second.getByLabel('Name').fill('late');
    await click(second, 'Save');
    assert.match(await resultOf(second), /page had changed/);
    await click(second, 'Save');
    assert.match(await resultOf(second), /^Saved late\|\|2\|/);
});

test('a lost server is said on the page, and its return ends in a working one', async (t) => {
    const { varnel, page } = await start(t);
    await varnel.stop();
    await click(page, 'Forms');
    await page.getByRole('alert').getByText('cannot be reached').waitFor();

    await varnel.start();
    await button(page, 'Log in').waitFor();
    await page.getByRole('alert').getByText('session has ended').waitFor();
    await logIn(page);
    assert.equal(await firstCell(page), 'person001');
});

for (const [name, options] of Object.entries({ desktop: {}, phone })) {
    test(`every page is accessible and fits the screen of a ${name}`, async (t) => {
        const { page } = await start(t, options);
        const check = async (view) => {
            await settle(page);
            await inspect(page, `toolkit-${name}-${view}`);
            const overflows = (elements) => elements.some((element) => element.scrollWidth > element.clientWidth);
            assert.ok(!(await page.locator('html, .window-body').evaluateAll(overflows)), `${view} is too wide`);
        };

        await page.getByLabel('Select person002').check();
        await page.getByRole('menuitem', { name: 'Edit' }).click();
        await check('table');
        await page.getByRole('menuitem', { name: 'Remove' }).click();
        await check('question');
        await click(page, 'Cancel');
        await page.getByText('person003').click();
        await click(page, 'Fail');
        await check('window');
        await press(page, 'Escape');

        await click(page, 'Forms');
        await page.getByText('Limits').click();
        await page.getByRole('group', { name: 'Rate' }).getByLabel('Tx').fill('1M');
        await page.getByLabel('Uptime').fill('soon');
        await click(page, 'Save');
        await check('inputs');
        for (const tab of ['Order', 'Files']) {
            await page.getByRole('tab', { name: tab }).click();
            await check(tab.toLowerCase());
        }
        await click(page, 'Log out');
        await check('login');
    });
}
