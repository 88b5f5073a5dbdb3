import assert from 'node:assert/strict';
import { writeFileSync } from 'node:fs';
import path from 'node:path';
import test from 'node:test';

import { Console, password, startVarnel } from './support/varnel.js';

const german = `"X-Poedit-Language: Deutsch\\n"
msgid "logout"
msgstr "Abmelden"
msgid "log in"
msgstr "Anmelden"
`;

for (const width of [1280, 360]) {
    test(`an administrator logs in, changes the language and logs out, at ${width} px`, async (t) => {
        const varnel = await startVarnel(t, { password });
        writeFileSync(path.join(varnel.dataDir, 'pckg', 'de.lng'), german);
        const admin = await Console.visit(t, varnel, '/varnel', { viewport: { width, height: 720 } });
        const { page } = admin;
        const inspect = async (name) => {
            await admin.inspect(`${name}-${width}`);
            assert.equal(await page.evaluate(() => document.documentElement.scrollWidth), width);
        };

        await admin.fill({ Login: 'admin', Password: 'wrong' });
        await admin.click('Log in');
        await page.getByRole('alert').filter({ hasText: /password/i }).waitFor();
        await inspect('login');

        await page.getByLabel('Password').fill(password);
        await page.keyboard.press('Enter');
        await admin.click('Skip');
        await admin.button('Log out').waitFor();
        await inspect('frame');

        await page.getByRole('navigation').getByLabel('Language').selectOption({ label: 'Deutsch' });
        await admin.click('Abmelden');
        await admin.button('Anmelden').waitFor();
        assert.equal(await page.getByLabel('Password').inputValue(), '');

        await page.goto(varnel.url('/user'));
        await admin.button('Anmelden').waitFor();
    });
}
