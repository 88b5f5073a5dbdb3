import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import test from 'node:test';

import { goTo } from './support/administrator.js';
import { atEnd } from './support/cleanup.js';
import { authorizeNetAccount, payPalAccount, startAuthorizeNet, startPayPal } from './support/gateways.js';
import { addRecords } from './support/records.js';
import { assertAccessible, openPage, radclient, screenshot, startVarnel } from './support/varnel.js';

const day = 86_400;
const fullLevel = 2;
const allOwnRights = 0x155;
const startsNow = 1;
const approved = 2;

/** The reseller "acme" with its gateways, a router, two profiles, and the subscribers "ann" and "bob". */
async function startShop(t, args = []) {
    const varnel = await startVarnel(t, { args, password: 'first secret' });
    const account = { login: 'acme', publicId: 'acme', currency: 'EUR', level: fullLevel, objectAccess: allOwnRights };
    const [id] = await addRecords(varnel, 'customer', [{ ...account, ...payPalAccount, ...authorizeNetAccount }]);
    const addOwned = (kind, ...records) => addRecords(varnel, kind, records, { login: 'acme', id });

    await addOwned('style', { name: 'window_title', value: 'Acme Wi-Fi' }, { name: 'background', value: 'dde8f5' });
    await addOwned('router', { name: 'hall', address: '127.0.0.1', secret: 'shared' });
    const [ann, bob] = await addOwned('user', { name: 'ann', password: 'secret' }, { name: 'bob', password: 'other' });
    const [basic, gold] = await addOwned(
        'profile',
        { name: 'Basic', validity: day, startsAt: startsNow, price: 200 },
        { name: 'Gold', validity: 30 * day, startsAt: startsNow, price: 1250 },
    );
    const [limitation] = await addOwned('limitation', { name: 'slow', rateLimit: '1M/4M', download: 2 ** 30 });
    await addOwned('profilePart', { profile: basic, limitation });
    return { varnel, addOwned, ann, bob, basic, gold };
}

async function submitLogin(page, name, password) {
    await page.getByLabel('Login').fill(name);
    await page.getByLabel('Password').fill(password);
    await page.keyboard.press('Enter');
}

async function openAsAnn(t, varnel, width = 360) {
    const options = { viewport: { width, height: 720 }, ignoreHTTPSErrors: true };
    const page = await openPage(t, varnel.url('/user/acme'), options);
    await submitLogin(page, 'ann', 'secret');
    await page.getByText('Money paid').waitFor();
    return page;
}

async function openTab(page, name) {
    await page.getByRole('tab', { name }).click();
    await page.getByRole('tab', { name, selected: true }).waitFor();
}

const press = (page, name) => page.getByRole('button', { name, exact: true }).click();
const summaryOf = (page, caption) => page.locator(`.UserSummary label:has-text("${caption}") + label`).innerText();

async function radiusAnswer(varnel, password) {
    return (await radclient(varnel, 'auth', 'shared', { 'User-Name': 'ann', 'User-Password': password })).code;
}

async function reportSession(varnel, name) {
    const { code } = await radclient(varnel, 'acct', 'shared', {
        'User-Name': name,
        'Acct-Status-Type': 'Stop',
        'Acct-Session-Id': name,
        'Framed-IP-Address': '192.168.100.200',
        'Acct-Session-Time': 3600,
        'Acct-Output-Octets': 2 ** 28,
        'Acct-Input-Octets': 2 ** 20,
    });
    assert.equal(code, 'Accounting-Response');
}

/** The page is accessible, and neither it nor a table on it scrolls sideways. */
async function inspect(page, name) {
    await screenshot(page, `subscriber-${name}-${page.viewportSize().width}`);
    await assertAccessible(page);
    const overflows = (areas) => areas.filter((area) => area.scrollWidth > area.clientWidth).length;
    assert.equal(await page.locator('html, .table').evaluateAll(overflows), 0, `${name} is too wide`);
}

for (const width of [360, 1280]) {
    test(`a subscriber looks at the account, switches profile and changes the password, at ${width} px`, async (t) => {
        const { varnel, addOwned, ann, bob, basic, gold } = await startShop(t);
        await addOwned('userProfile', { user: ann, profile: basic }, { user: ann, profile: gold });
        for (const name of ['ann', 'bob']) await reportSession(varnel, name);
        const payment = { price: 200, currency: 'EUR', status: approved };
        await addOwned('payment', { user: ann, ...payment }, { user: bob, ...payment });

        const page = await openAsAnn(t, varnel, width);
        assert.equal(await page.title(), 'Acme Wi-Fi: Status');
        assert.equal(await page.evaluate(() => getComputedStyle(document.body).backgroundColor), 'rgb(221, 232, 245)');
        const summary = { 'Money paid': '2.00 EUR', 'Uptime used': '01:00:00', 'Download used': '256.0 MiB' };
        for (const [caption, value] of Object.entries(summary)) assert.equal(await summaryOf(page, caption), value);
        await inspect(page, 'summary');

        for (const tab of ['Sessions', 'Payments']) {
            await openTab(page, tab);
            assert.deepEqual(await page.locator('tbody td:first-child').allTextContents(), ['ann']);
            await inspect(page, tab.toLowerCase());
        }

        await openTab(page, 'Profile');
        await page.getByText('Speed limit: 4 Mbit/s Download, 1 Mbit/s Upload').waitFor();
        await inspect(page, 'profile');
        await press(page, 'Activate');
        await page.getByRole('heading', { name: 'Actual profile (Gold)' }).waitFor();
        await page.getByRole('radio', { name: 'Basic (Paused)' }).waitFor();

        await goTo(page, 'Settings');
        await page.getByLabel('Phone').fill('555-0100');
        await page.getByLabel(/^New password/).fill('new secret');
        await page.getByLabel('Retype new password').fill('new secret');
        await inspect(page, 'settings');
        await press(page, 'Save');
        await page.getByText('Operations successful').waitFor();
        assert.equal(await radiusAnswer(varnel, 'secret'), 'Access-Reject');
        assert.equal(await radiusAnswer(varnel, 'new secret'), 'Access-Accept');

        await press(page, 'Log out');
        await submitLogin(page, 'ann', 'secret');
        await page.getByRole('alert').filter({ hasText: /password/i }).waitFor();
        await submitLogin(page, 'ann', 'new secret');
        await goTo(page, 'Settings');
        assert.equal(await page.getByLabel('Phone').inputValue(), '555-0100');
    });
}

/** The options that make Varnel serve HTTPS. */
function tlsArgs(t) {
    const dir = mkdtempSync(path.join(tmpdir(), 'varnel-tls-'));
    atEnd(t, () => rmSync(dir, { recursive: true, force: true }));
    const request = 'req -x509 -newkey rsa:2048 -nodes -subj /CN=127.0.0.1 -keyout key.pem -out cert.pem';
    execFileSync('openssl', request.split(' '), { cwd: dir, stdio: 'ignore' });
    return [`--tls-cert=${dir}/cert.pem`, `--tls-key=${dir}/key.pem`];
}

const gateways = [
    { name: 'PayPal', start: startPayPal, order: (f) => [f.item_name, f.amount] },
    { name: 'Authorize.Net', start: startAuthorizeNet, order: (f) => [f.x_description, f.x_amount], tls: true },
];

for (const { name, start, order, tls } of gateways) {
    test(`a profile is bought through ${name}, after a declined attempt that gives nothing`, async (t) => {
        const gateway = await start(t);
        const { varnel } = await startShop(t, [...gateway.args, ...(tls ? tlsArgs(t) : [])]);
        const page = await openAsAnn(t, varnel);
        const buy = async (outcome, status) => {
            await openTab(page, 'Profile');
            await page.getByRole('radio', { name }).check();
            await page.getByRole('combobox', { name: 'Profile' }).selectOption({ label: 'Gold (12.50 EUR)' });
            await press(page, 'Purchase');
            await press(page, outcome);
            assert.deepEqual(order(gateway.form), ['Gold', '12.50']);

            await page.getByText(/^Return to/).click();
            await page.locator('tr:first-child > [data-caption=Status]', { hasText: status }).waitFor();
            assert.equal(page.url(), varnel.url('/user/acme'));
            await inspect(page, `${name}-${status}`.toLowerCase());
            await openTab(page, 'Summary');
        };

        await buy('Decline', 'Declined');
        assert.equal(await summaryOf(page, 'Money paid'), '0.00 EUR');
        assert.equal(await radiusAnswer(varnel, 'secret'), 'Access-Reject');

        await buy('Pay', 'Approved');
        assert.equal(await summaryOf(page, 'Money paid'), '12.50 EUR');
        await openTab(page, 'Profile');
        await page.getByRole('heading', { name: 'Actual profile (Gold)' }).waitFor();
        assert.equal(await radiusAnswer(varnel, 'secret'), 'Access-Accept');
    });
}

/** All that can be clicked on the page, as its script would send it. */
function actionsOn(page) {
    const spell = (all) => all.map((each) => `${each.closest('[id^="c"]').id}:${each.dataset.action}`);
    return page.locator('[data-action]').evaluateAll(spell);
}

/** Sends an action with the cookie, token and turn of the page's session. Gives the server's verdict. */
async function sendAction(page, action) {
    const read = async (response, name) => (await response.text()).match(`data-${name}="(\\w+)"`)[1];
    const current = await page.request.get(page.url());
    const form = { token: await read(current, 'token'), turn: await read(current, 'turn'), action };
    return read(await page.request.post(`${page.url()}?exchange`, { form }), 'outcome');
}

test("made-up requests reach neither the administration nor another subscriber's session", async (t) => {
    const { varnel } = await startShop(t);
    const admin = await openPage(t, varnel.url('/varnel'));
    await submitLogin(admin, 'admin', 'first secret');
    await goTo(admin, 'Users');
    const bob = await openPage(t, varnel.url('/user/acme'));
    await submitLogin(bob, 'bob', 'other');
    await openTab(bob, 'Sessions');
    const foreignActions = [...(await actionsOn(admin)), ...(await actionsOn(bob))];
    assert.ok(foreignActions.length > 10);

    const page = await openAsAnn(t, varnel);
    for (const action of foreignActions) assert.equal(await sendAction(page, action), 'refused', action);
    assert.equal(await sendAction(page, (await actionsOn(page))[0]), 'applied');

    const [{ value }] = await page.context().cookies();
    const headers = { Cookie: `session-user=${value}; session-varnel=${value}` };
    for (const service of ['VNT.Report', 'QEL.DataPopup', 'QEL.Download', 'QEL.Upload']) {
        for (const base of ['/user', '/varnel']) {
            const { status } = await fetch(varnel.url(`${base}?serviceId=${service}`), { headers });
            assert.ok(status >= 400, `${service} under ${base} answered ${status}`);
        }
    }
    assert.match(await (await fetch(varnel.url('/varnel'), { headers })).text(), /LoginForm/);

    await page.goto(varnel.url('/varnel'));
    await submitLogin(page, 'ann', 'secret');
    await page.getByRole('alert').filter({ hasText: /password/i }).waitFor();
});
