import { openPage } from './browser.js';

/** Logs "admin" in as a new visitor, and goes to the page of that name in the main menu. */
export async function openAdminPage(t, varnel, password, name) {
    const page = await openPage(t, varnel.url('/varnel'));
    await page.getByLabel('Login').fill('admin');
    await page.getByLabel('Password').fill(password);
    await page.keyboard.press('Enter');
    await goTo(page, name);
    return page;
}

export async function goTo(page, name) {
    const entry = page.getByRole('navigation').getByRole('button', { name, exact: true });
    await entry.click();
    await entry.and(page.locator('[aria-current]')).waitFor();
}
