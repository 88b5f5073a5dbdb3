import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import test from 'node:test';

import { addRecords, Console, downloadFrom, inspect, password, screenshot, startVarnel } from './support/varnel.js';

const hour = 3600;
const startsNow = 1;
const hostileNames = ['<script>alert(1)</script>', '=1+1;x'];
const names = [...hostileNames, ...Array.from({ length: 23 }, (_, number) => `guest${number}`)];

/** Each user has a profile that starts now, an hour online before it, and two hours under it. */
async function startWithUsers(t) {
    const varnel = await startVarnel(t, { password });
    const users = await addRecords(varnel, 'user', names.map((name, index) => ({ name, password: `pw${index}` })));
    const week = { name: 'Week', validity: 7 * 24 * hour, startsAt: startsNow, price: 950 };
    const [profile] = await addRecords(varnel, 'profile', [week]);
    await addRecords(varnel, 'userProfile', users.map((user) => ({ user, profile })));

    const now = Math.floor(Date.now() / 1000);
    const starts = [now + 5 * hour, now - 9 * hour, now + hour];
    const sessionsOf = (user) =>
        starts.map((from) => ({ user, from, till: from + hour, uptime: hour, download: 2 ** 31 }));
    await addRecords(varnel, 'session', users.flatMap(sessionsOf));
    return varnel;
}

const generate = (within) => within.getByRole('button', { name: 'Generate' }).click();

async function generateInWindow(page, within = page) {
    const [popup] = await Promise.all([page.waitForEvent('popup'), generate(within)]);
    await popup.waitForURL(/serviceId/);
    return popup;
}

async function openPrintForm(page, template) {
    await page.getByRole('menuitem', { name: 'Generate' }).click();
    await page.getByRole('menuitem', { name: template }).click();
    const form = page.getByRole('dialog', { name: template });
    await form.waitFor();
    return form;
}

test('reports in HTML and CSV cover every user, with their totals', async (t) => {
    const { page } = await Console.at(t, await startWithUsers(t), 'Reports');
    await page.getByLabel('Title').fill('Guests');
    await page.getByLabel('User total').check();
    await page.locator('.PeriodInput').first().fill('last week');
    await generate(page);
    await page.getByRole('alert').filter({ hasText: 'mm/dd/yyyy' }).waitFor();

    await page.locator('.PeriodInput').first().fill('01/01/2020');
    const report = await generateInWindow(page);
    const totals = await report.locator('tr.reporttotal').allInnerTexts();
    assert.equal(totals.length, names.length);
    for (const line of totals) assert.match(line, /Total:\t9\.50\t.*\t3h\t6\.0 GiB/);
    assert.deepEqual(await report.locator('td[rowspan]:first-child').allInnerTexts(), names);
    assert.equal(await report.locator('table').evaluate((table) => getComputedStyle(table).borderCollapse), 'collapse');
    assert.equal(await report.title(), 'Guests');
    assert.equal(await report.locator('html').getAttribute('lang'), 'en');
    await inspect(report, 'report');
    await report.close();

    await page.getByRole('link', { name: /pop-up/ }).waitFor();
    await inspect(page, 'report-page');

    await page.getByLabel('CSV').check();
    await page.getByLabel('Download as file').check();
    const download = await downloadFrom(page, () => generate(page));
    assert.equal(download.suggestedFilename(), 'report.csv');
    const lines = readFileSync(await download.path(), 'utf8').split('\n');
    assert.equal(lines.filter((line) => /^;;9\.50;.*;3h;6\.0 GiB;;$/.test(line)).length, names.length);
    assert.equal(lines.filter((line) => line.startsWith(`"'=1+1;x";`)).length, 3);
});

test('vouchers print with their page breaks, and as a spreadsheet', async (t) => {
    const { page } = await Console.at(t, await startWithUsers(t), 'Users');
    await page.locator('thead').getByRole('checkbox').check();
    let form = await openPrintForm(page, 'Vouchers');
    await form.getByLabel('Break after').selectOption({ label: '12' });
    await inspect(page, 'print-form');

    const vouchers = await generateInWindow(page, form);
    assert.deepEqual(await vouchers.locator('.voucher dd:first-of-type').allInnerTexts(), names);
    const [first] = await vouchers.locator('.voucher').allInnerTexts();
    assert.match(first, /^Week\n.*\nValid for\s+7 days\nUptime\s+Unlimited\nTraffic\s+Unlimited$/s);
    await screenshot(vouchers, 'vouchers');
    const pdf = (await vouchers.pdf({ format: 'A4' })).toString('latin1');
    assert.equal(pdf.match(/\/Type \/Page\b/g).length, 3);
    await form.getByRole('link', { name: /pop-up/ }).waitFor();
    await form.getByRole('button', { name: 'Close' }).click();

    form = await openPrintForm(page, 'CSV File');
    await form.getByLabel('Download as file').check();
    const download = await downloadFrom(page, () => generate(form));
    assert.equal(download.suggestedFilename(), 'CSV File.csv');
    assert.match(readFileSync(await download.path(), 'utf8'), /^"'=1\+1;x","pw1","Week",/m);
});

test("a template's styles and pictures show, and its script does not run", async (t) => {
    const varnel = await startWithUsers(t);
    const header = `<p style="color: rgb(1, 2, 3)">harmless</p><img src="/vn/img/logo.gif">
        <script>document.querySelector('p').textContent = 'ran'</script>`;
    await addRecords(varnel, 'template', [{ name: 'Sly', header, row: '%u_username%' }]);
    const { page } = await Console.at(t, varnel, 'Users');
    await page.locator('thead').getByRole('checkbox').check();

    const printed = await generateInWindow(page, await openPrintForm(page, 'Sly'));
    const found = await printed.evaluate(() => ({
        text: document.querySelector('p').textContent,
        colour: getComputedStyle(document.querySelector('p')).color,
        hasPicture: document.querySelector('img').naturalWidth > 0,
        origin: window.origin,
    }));
    assert.deepEqual(found, { text: 'harmless', colour: 'rgb(1, 2, 3)', hasPicture: true, origin: 'null' });
});
