import assert from 'node:assert/strict';
import { writeFileSync } from 'node:fs';
import path from 'node:path';
import test from 'node:test';

import { assertAccessible, openPage, screenshot, startVarnel } from './support/varnel.js';

const german = `"X-Poedit-Language: Deutsch\\n"
msgid "logout"
msgstr "Abmelden"
msgid "log in"
msgstr "Anmelden"
`;

for (const width of [1280, 360]) {
    test(`an administrator logs in, changes the language and logs out, at ${width} px`, async (t) => {
        const varnel = await startVarnel(t, { password: 'first secret' });
        writeFileSync(path.join(varnel.dataDir, 'pckg', 'de.lng'), german);
        const page = await openPage(t, varnel.url('/varnel'), { viewport: { width, height: 720 } });
        const button = (name) => page.getByRole('button', { name, exact: true });
        const inspect = async (name) => {
            await screenshot(page, `${name}-${width}`);
            await assertAccessible(page);
            assert.equal(await page.evaluate(() => document.documentElement.scrollWidth), width);
        };

        await page.getByLabel('Login').fill('admin');
        await page.getByLabel('Password').fill('wrong');
        await button('Log in').click();
        await page.getByRole('alert').filter({ hasText: /password/i }).waitFor();
        await inspect('login');

        await page.getByLabel('Password').fill('first secret');
        await page.keyboard.press('Enter');
        await button('Log out').waitFor();
        await inspect('frame');

        await page.getByRole('navigation').getByLabel('Language').selectOption({ label: 'Deutsch' });
        await button('Abmelden').click();
        await button('Anmelden').waitFor();
        assert.equal(await page.getByLabel('Password').inputValue(), '');

        await page.goto(varnel.url('/user'));
        await button('Anmelden').waitFor();
    });
}
