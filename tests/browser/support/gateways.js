// Stand-ins for the payment gateways. Each checks the buyer's form as the real one would, shows a page with the buttons
// "Pay" and "Decline", and calls back. They are reached as "localhost", which to a browser is another site than
// 127.0.0.1.

import assert from 'node:assert/strict';
import { createHmac } from 'node:crypto';
import { once } from 'node:events';
import http from 'node:http';
import https from 'node:https';
import { text } from 'node:stream/consumers';

import { atEnd } from './cleanup.js';

export const payPalAccount = { ppAllowed: true, ppBusiness: 'shop@acme.example' };
export const authorizeNetAccount = {
    anAllowed: true,
    anLoginId: 'acme-login',
    anTransactionKey: 'acme-key',
    anMd5Value: '5A'.repeat(64),
};

const checkoutPage = `<title>Gateway</title><form method="post" action="/outcome">
    <button name="outcome" value="pay">Pay</button><button name="outcome" value="decline">Decline</button></form>`;

/** Posts a form as a gateway's server does, without cookies. */
async function postForm(url, body) {
    const request = (url.startsWith('https:') ? https : http).request(url, {
        method: 'POST',
        headers: { 'Content-Type': 'application/x-www-form-urlencoded' },
        agent: false,
        rejectUnauthorized: false,
    });
    const [response] = await once(request.end(body), 'response');
    return { status: response.statusCode, body: await text(response) };
}

/** Serves `routes`, which take the posted body and give the page. One that throws fails the test. Gives the origin. */
async function serve(t, routes) {
    const failures = [];
    const server = http.createServer(async (request, response) => {
        try {
            const page = await routes[request.url]?.(await text(request));
            response.writeHead(page ? 200 : 404, { 'Content-Type': 'text/html; charset=utf-8' }).end(page);
        } catch (error) {
            failures.push(error.message);
            response.writeHead(400).end();
        }
    });
    await once(server.listen(0, '127.0.0.1'), 'listening');
    atEnd(t, () => {
        server.close();
        server.closeAllConnections();
        assert.deepEqual(failures, []);
    });
    return `http://localhost:${server.address().port}`;
}

const parse = (body) => Object.fromEntries(new URLSearchParams(body));

/** `args` are the options that lead Varnel to it; `form` is the last that a buyer brought. The way back is a link. */
export async function startPayPal(t) {
    const gateway = {};
    const sent = new Set();
    const origin = await serve(t, {
        '/checkout'(body) {
            const form = (gateway.form = parse(body));
            assert.equal(form.cmd, '_xclick');
            assert.equal(form.business, payPalAccount.ppBusiness);
            assert.match(`${form.amount} ${form.currency_code}`, /^\d+\.\d\d [A-Z]{3}$/);
            return checkoutPage;
        },
        async '/outcome'(body) {
            const { form } = gateway;
            const notification = new URLSearchParams({
                payment_status: parse(body).outcome === 'pay' ? 'Completed' : 'Denied',
                txn_id: `TX${sent.size}`,
                receiver_email: form.business,
                mc_gross: form.amount,
                mc_currency: form.currency_code,
                invoice: form.invoice,
            }).toString();

            const forged = await postForm(form.notify_url, notification);
            assert.ok(forged.status >= 400, 'a notification that PayPal does not vouch for was taken');
            sent.add(`cmd=_notify-validate&${notification}`);
            // Like the real one it repeats, which a busy machine may make necessary.
            for (let attempt = 1; (await postForm(form.notify_url, notification)).status !== 200; attempt++) {
                assert.ok(attempt < 5, 'the notification was never taken');
            }
            return `<a href="${form.return}">Return to the merchant</a>`;
        },
        '/verify': (body) => (sent.has(body) ? 'VERIFIED' : 'INVALID'),
    });
    gateway.args = [`--paypal-url=${origin}/checkout`, `--paypal-verify-url=${origin}/verify`];
    return gateway;
}

const signedFields = `trans_id test_request response_code auth_code cvv2_resp_code cavv_response avs_code method
    account_number amount company first_name last_name address city state zip country phone fax email ship_to_company
    ship_to_first_name ship_to_last_name ship_to_address ship_to_city ship_to_state ship_to_zip ship_to_country
    invoice_num`.split(/\s+/);

function sign(message) {
    return createHmac('sha512', Buffer.from(authorizeNetAccount.anMd5Value, 'hex')).update(message).digest('hex');
}

/** As `startPayPal`, but the buyer is shown the answer to the callback, whose button posts the way back. */
export async function startAuthorizeNet(t) {
    const gateway = {};
    let transactions = 0;
    const origin = await serve(t, {
        '/checkout'(body) {
            const form = (gateway.form = parse(body));
            assert.equal(form.x_login, authorizeNetAccount.anLoginId);
            const covered = [form.x_login, form.x_fp_sequence, form.x_fp_timestamp, form.x_amount];
            assert.equal(form.x_fp_hash.toLowerCase(), sign(`${covered.join('^')}^`));
            assert.ok(Math.abs(form.x_fp_timestamp - Date.now() / 1000) < 3600, 'the fingerprint has expired');
            assert.deepEqual([form.x_show_form, form.x_relay_response], ['PAYMENT_FORM', 'TRUE']);
            assert.match(form.x_relay_url, /^https:/);
            return checkoutPage;
        },
        async '/outcome'(body) {
            const { form } = gateway;
            const fields = {
                x_response_code: parse(body).outcome === 'pay' ? 1 : 2,
                x_trans_id: ++transactions,
                x_test_request: false,
                x_amount: form.x_amount,
                x_invoice_num: form.x_invoice_num,
            };
            const covered = signedFields.map((name) => fields[`x_${name}`] ?? '');
            fields.x_SHA2_Hash = sign(`^${covered.join('^')}^`).toUpperCase();
            const relayed = await postForm(form.x_relay_url, new URLSearchParams(fields).toString());
            assert.equal(relayed.status, 200);
            return relayed.body;
        },
    });
    gateway.args = [`--authorizenet-url=${origin}/checkout`];
    return gateway;
}
