// host.test.mjs: the browser client against the test host, as a user works
// it: log in, choose the context, open a menu entry, type, press a button,
// see the result, print, reload the page, log out; and a login without the
// entry's "Access" gets the refusal and no window. Run by run.sh.
import { chromium } from 'playwright-core';
import assert from 'node:assert/strict';
import fs from 'node:fs';

const base = process.env.BASE_URL;
const password = 's3cret-for-tests';
const steps = [];
function step(name) { steps.push(name); console.log('- ' + name); }

const flags = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
  '--disable-component-update', '--disable-sync'];
if (process.getuid && process.getuid() === 0) flags.push('--no-sandbox');
fs.mkdirSync(process.env.PROFILE_DIR, { recursive: true });

const context = await chromium.launchPersistentContext(process.env.PROFILE_DIR, {
  executablePath: process.env.CHROMIUM,
  headless: true,
  args: flags,
  timeout: 60000,
});
context.setDefaultTimeout(15000);
const errors = [];
let failed = false;
try {
  const page = context.pages()[0] || await context.newPage();
  page.on('pageerror', (e) => errors.push(String(e)));
  page.on('console', (m) => { if (m.type() === 'error') errors.push(m.text()); });

  async function login(name) {
    await page.goto(base);
    await page.fill('#login', name);
    await page.fill('#password', password);
    await page.click('#login-button');
    await page.waitForSelector('#context-button');
    await page.click('#context-button');
    await page.waitForSelector('nav.menu');
  }
  const win = () => page.locator('section.window');
  const ctl = (use) => win().locator(`[data-use="${use}"]`);

  step('log in and choose the context');
  await login('alice');

  step('open the test entry from the menu');
  await page.click('[data-procedure="TestNote"]');
  await page.waitForSelector('section.window h2:has-text("Customer Note")');
  assert.equal((await ctl('?Loc:Entity').textContent()).trim(), 'TRADING');

  step('type a name and press Greet');
  await ctl('?Loc:Name').locator('input').fill('Acme <b>Ltd</b>');
  await ctl('?Loc:Name').locator('input').press('Tab');
  await page.waitForFunction(() => !document.querySelector('.busy'));
  await ctl('?Greet').click();
  await page.waitForFunction(() => {
    const e = document.querySelector('[data-use="?Loc:Greeting"]');
    return e && e.textContent.includes('Hello, Acme');
  });
  const greeting = await ctl('?Loc:Greeting').textContent();
  assert.equal(greeting.trim(), 'Hello, Acme <b>Ltd</b>', 'server text is shown as text');
  assert.equal(await ctl('?Loc:Greeting').locator('b').count(), 0, 'no markup from the server');

  step('a disabled button cannot be pressed');
  assert.equal(await ctl('?Locked').isDisabled(), true);

  step('a value that does not fit its picture is answered in the window');
  await ctl('?Loc:Amount').locator('input').fill('12x');
  await ctl('?Loc:Amount').locator('input').press('Enter');
  await page.waitForSelector('.modal [data-button="Ok"]');
  await page.click('.modal [data-button="Ok"]');
  await page.waitForFunction(() => !document.querySelector('.modal'));

  step('print and get the PDF');
  const popup = context.waitForEvent('page');
  await ctl('?Print').click();
  const link = page.locator('a.pdf-link').first();
  await link.waitFor();
  const href = await link.getAttribute('href');
  const pdf = await page.request.get(new URL(href, base).toString());
  assert.equal(pdf.status(), 200);
  assert.equal(pdf.headers()['cache-control'], 'no-store');
  assert.equal((await pdf.body()).subarray(0, 4).toString(), '%PDF');
  await (await popup).close();

  step('reloading the page shows the windows as they stand');
  await page.reload();
  await page.waitForSelector('section.window h2:has-text("Customer Note")');
  assert.equal(await ctl('?Loc:Name').locator('input').inputValue(), 'Acme <b>Ltd</b>');

  step('the Reload action reaches the window');
  await page.click('#reload-button');
  await page.waitForFunction(() => {
    const e = document.querySelector('[data-use="?Loc:Greeting"]');
    return e && e.textContent.includes('Reloaded 1');
  });

  step('log out');
  await page.click('#logout-button');
  await page.waitForSelector('#login-button');
  const after = await page.request.get(new URL('/api/state', base).toString());
  assert.equal(after.status(), 401);

  step('a login without Access gets the refusal and no window');
  await login('trainee');
  assert.equal(await page.locator('[data-procedure="TestNote"]').isDisabled(), true);
  const opened = await page.evaluate(async () => {
    const r = await fetch('/api/open', { method: 'POST', headers: { 'Content-Type': 'application/json' }, body: JSON.stringify({ procedure: 'TestNote' }) });
    return r.json();
  });
  assert.equal(opened.state.windows.length, 0);
  assert.equal(opened.state.messages.length, 1);
  await page.reload();
  await page.waitForSelector('.modal [data-button="Ok"]');
  await page.click('.modal [data-button="Ok"]');
  await page.waitForFunction(() => !document.querySelector('.modal'));
  assert.equal(await win().count(), 0);
  await page.click('#logout-button');
  await page.waitForSelector('#login-button');

  assert.deepEqual(errors, [], 'no script errors');
  console.log('browser test passed (' + steps.length + ' steps)');
} catch (e) {
  failed = true;
  console.error('browser test failed at "' + steps[steps.length - 1] + '": ' + (e && e.stack || e));
  if (errors.length) console.error('page errors: ' + errors.join('\n'));
} finally {
  await context.close();
}
process.exit(failed ? 1 : 0);
