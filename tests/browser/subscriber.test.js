import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import test from 'node:test';

import { atEnd } from './support/cleanup.js';
import { authorizeNetAccount, payPalAccount, startAuthorizeNet, startPayPal } from './support/gateways.js';
import { addRecords, Console, inspect, password, radclient, startVarnel } from './support/varnel.js';

const day = 86_400;
const fullLevel = 2;
const allOwnRights = 0x155;
const startsNow = 1;
const approved = 2;

/** The reseller "acme" with its gateways, a router, two profiles, and the subscribers "ann" and "bob". */
async function startShop(t, args = []) {
    const varnel = await startVarnel(t, { args, password });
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

async function openAsAnn(t, varnel, width = 360) {
    const options = { viewport: { width, height: 720 }, ignoreHTTPSErrors: true };
    const ann = await Console.visit(t, varnel, '/user/acme', options);
    await ann.submitLogin('ann', 'secret');
    await ann.page.getByText('Money paid').waitFor();
    return ann;
}

const summaryOf = (page, caption) => page.locator(`.UserSummary label:has-text("${caption}") + label`).innerText();

async function radiusAnswer(varnel, secret) {
    return (await radclient(varnel, 'auth', 'shared', { 'User-Name': 'ann', 'User-Password': secret })).code;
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
async function inspectFit(page, name) {
    await inspect(page, `subscriber-${name}-${page.viewportSize().width}`);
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

        const visitor = await openAsAnn(t, varnel, width);
        const { page } = visitor;
        assert.equal(await page.title(), 'Acme Wi-Fi: Status');
        assert.equal(await page.evaluate(() => getComputedStyle(document.body).backgroundColor), 'rgb(221, 232, 245)');
        const summary = { 'Money paid': '2.00 EUR', 'Uptime used': '01:00:00', 'Download used': '256.0 MiB' };
        for (const [caption, value] of Object.entries(summary)) assert.equal(await summaryOf(page, caption), value);
        await inspectFit(page, 'summary');

        for (const tab of ['Sessions', 'Payments']) {
            await visitor.openTab(tab);
            assert.deepEqual(await page.locator('tbody td:first-child').allTextContents(), ['ann']);
            await inspectFit(page, tab.toLowerCase());
        }

        await visitor.openTab('Profile');
        await page.getByText('Speed limit: 4 Mbit/s Download, 1 Mbit/s Upload').waitFor();
        await inspectFit(page, 'profile');
        await visitor.click('Activate');
        await page.getByRole('heading', { name: 'Actual profile (Gold)' }).waitFor();
        await page.getByRole('radio', { name: 'Basic (Paused)' }).waitFor();

        await visitor.goTo('Settings');
        await page.getByLabel('Phone').fill('555-0100');
        await page.getByLabel(/^New password/).fill('new secret');
        await page.getByLabel('Retype new password').fill('new secret');
        await inspectFit(page, 'settings');
        await visitor.click('Save');
        await page.getByText('Operations successful').waitFor();
        assert.equal(await radiusAnswer(varnel, 'secret'), 'Access-Reject');
        assert.equal(await radiusAnswer(varnel, 'new secret'), 'Access-Accept');

        await visitor.click('Log out');
        await visitor.submitLogin('ann', 'secret');
        await page.getByRole('alert').filter({ hasText: /password/i }).waitFor();
        await visitor.submitLogin('ann', 'new secret');
        await visitor.goTo('Settings');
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
        const visitor = await openAsAnn(t, varnel);
        const { page } = visitor;
        const buy = async (outcome, status) => {
            await visitor.openTab('Profile');
            await page.getByRole('radio', { name }).check();
            await page.getByRole('combobox', { name: 'Profile' }).selectOption({ label: 'Gold (12.50 EUR)' });
            await visitor.click('Purchase');
            await visitor.click(outcome);
            assert.deepEqual(order(gateway.form), ['Gold', '12.50']);

            await page.getByText(/^Return to/).click();
            await page.locator('tr:first-child > [data-caption=Status]', { hasText: status }).waitFor();
            assert.equal(page.url(), varnel.url('/user/acme'));
            await inspectFit(page, `${name}-${status}`.toLowerCase());
            await visitor.openTab('Summary');
        };

        await buy('Decline', 'Declined');
        assert.equal(await summaryOf(page, 'Money paid'), '0.00 EUR');
        assert.equal(await radiusAnswer(varnel, 'secret'), 'Access-Reject');

        await buy('Pay', 'Approved');
        assert.equal(await summaryOf(page, 'Money paid'), '12.50 EUR');
        await visitor.openTab('Profile');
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
    const admin = await Console.logIn(t, varnel);
    const bob = await Console.visit(t, varnel, '/user/acme');
    await bob.submitLogin('bob', 'other');
    await bob.openTab('Sessions');
    const foreignActions = [...(await actionsOn(admin.page)), ...(await actionsOn(bob.page))];
    assert.ok(foreignActions.length > 10);

    const visitor = await openAsAnn(t, varnel);
    const { page } = visitor;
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
    await visitor.submitLogin('ann', 'secret');
    await page.getByRole('alert').filter({ hasText: /password/i }).waitFor();
});
