import assert from 'node:assert/strict';
import { existsSync, readdirSync, readFileSync, statSync, truncateSync, writeFileSync } from 'node:fs';
import path from 'node:path';
import test from 'node:test';
import { setTimeout as pause } from 'node:timers/promises';

import { addRecords, Console, downloadFrom, password, startVarnel } from './support/varnel.js';

/** The busy window looks at the service only every five seconds. */
const jobPatience = { timeout: 60_000 };

const row = (page, text) => page.getByRole('row').filter({ hasText: text });

/** Waits until the service has no job under way, which its work directory shows without asking it. */
async function awaitJobEnd(varnel) {
    const work = path.join(varnel.dataDir, 'maintenance.work');
    for (let polls = 0; existsSync(work); polls++) {
        assert.ok(polls < jobPatience.timeout / 50, 'the job did not end');
        await pause(50);
    }
}

async function upload(page, file) {
    const input = page.locator('input[type=file]');
    if (!(await input.isVisible())) await page.getByText('Upload backup').click();
    await input.setInputFiles(file);
}

/** Opens the wizard of a button and orders its job, for the main database unless `parts` is false. */
async function startWizard(admin, name, { parts = true } = {}) {
    await admin.click(name);
    const wizard = admin.page.getByRole('dialog', { name: /backup/ });
    if (parts) await wizard.getByLabel('Main database').check();
    await admin.inspect(`wizard-${name}`);
    await admin.button(name, wizard).click();
    return wizard;
}

/** Runs the wizard of a button, and sees it closed once that outcome shows. */
async function runWizard(admin, name, outcome, { closesItself = false, parts = true } = {}) {
    const wizard = await startWizard(admin, name, { parts });
    await admin.page.getByText(outcome).waitFor(jobPatience);
    if (!closesItself) await admin.button('Close', wizard).first().click();
    await wizard.waitFor({ state: 'detached' });
}

test('a downloaded backup brings the old data back, and a broken one changes nothing', async (t) => {
    const varnel = await startVarnel(t, { password });
    await addRecords(varnel, 'user', [{ name: 'before' }]);
    const admin = await Console.at(t, varnel, 'Maintenance');
    const { page } = admin;
    await admin.inspect('maintenance-empty');
    await runWizard(admin, 'Save', 'Operation successful');

    await row(page, 'Varnel_').getByRole('checkbox').check();
    const download = await downloadFrom(page, () => admin.click('Download'));
    const buffer = readFileSync(await download.path());
    const archive = { name: download.suggestedFilename(), mimeType: 'application/x-tar', buffer };
    await admin.inspect('download');
    await admin.button('Close', page.getByRole('dialog')).click();
    await admin.click('Delete');
    await row(page, 'Varnel_').waitFor({ state: 'detached' });
    await addRecords(varnel, 'user', [{ name: 'after' }]);

    const damaged = Buffer.from(buffer).fill('x', 512, 1024);
    await upload(page, { ...archive, name: 'damaged.tar', buffer: damaged });
    await row(page, 'damaged.tar').getByRole('checkbox').check();
    await runWizard(admin, 'Load', /Operation failed: .*mainsql\.vnb/);
    await row(page, 'damaged.tar').getByRole('checkbox').uncheck();
    await admin.goTo('Users');
    await row(page, 'after').waitFor();

    await admin.goTo('Maintenance');
    await upload(page, archive);
    await row(page, archive.name).getByRole('checkbox').check();
    await runWizard(admin, 'Load', 'Operation successful', { closesItself: true });
    await admin.inspect('maintenance');
    await admin.goTo('Users');
    await row(page, 'before').waitFor();
    assert.equal(await row(page, 'after').count(), 0);
});

test('a large upload shows its progress while another session goes on working', async (t) => {
    const size = 60_000_000;
    const varnel = await startVarnel(t, { password });
    const file = path.join(varnel.dataDir, '..', 'large.tar');
    writeFileSync(file, '');
    truncateSync(file, size);
    const admin = await Console.at(t, varnel, 'Maintenance');
    const { page } = admin;
    const network = await page.context().newCDPSession(page);
    const line = { offline: false, latency: 0, downloadThroughput: -1 };
    const throttle = (rate) => network.send('Network.emulateNetworkConditions', { ...line, uploadThroughput: rate });

    await network.send('Network.enable');
    await throttle(size / 200);
    await upload(page, file);
    await page.locator('progress:not([value="0"])').waitFor(jobPatience);
    await admin.inspect('upload');

    const other = await Console.at(t, varnel, 'Maintenance');
    assert.equal(await row(other.page, 'large.tar').count(), 0);
    await page.getByText(/iB\/57\.2 MiB/).waitFor();

    await throttle(-1);
    await row(page, 'large.tar').waitFor(jobPatience);
    assert.equal(await page.getByRole('dialog').count(), 0);
    assert.equal(statSync(path.join(varnel.dataDir, 'pckg', 'large.tar')).size, size);
});

test('each of two administrators is told how its own job ended', async (t) => {
    const varnel = await startVarnel(t, { password });
    const first = await Console.at(t, varnel, 'Maintenance');
    const second = await Console.at(t, varnel, 'Maintenance');
    await runWizard(first, 'Save', 'Operation successful');
    const packages = path.join(varnel.dataDir, 'pckg');
    const [saved] = readdirSync(packages);
    writeFileSync(path.join(packages, 'damaged.tar'), readFileSync(path.join(packages, saved)).fill('x', 512, 1024));
    await first.goTo('Maintenance');

    // The first session's load fails at once; before it looks again, the second one saves.
    await row(first.page, 'damaged.tar').getByRole('checkbox').check();
    const loading = await startWizard(first, 'Load');
    await awaitJobEnd(varnel);
    await runWizard(second, 'Save', 'Operation successful');
    await first.page.getByText(/^Operation failed: .*mainsql\.vnb/).waitFor(jobPatience);
    await first.button('Close', loading).first().click();

    // Nor does a refusal of the second, during the first one's rebuild or after it, become its outcome.
    await first.goTo('Maintenance');
    await first.click('Rebuild');
    const refusal = /^Operation failed: (choose at least one part|the database is being rebuilt)/;
    await runWizard(second, 'Save', refusal, { parts: false });
    await first.page.getByText('Operation successful').waitFor(jobPatience);
});
