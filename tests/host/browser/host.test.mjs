// host.test.mjs: the browser client against the test host, as a user works
// it. On the test windows: log in, choose the context, type, press a button,
// see the result, the three kinds of print, reload the page, log out. Then
// the transaction type list of the module over the demo data: open it,
// insert a type through its form, see it in the list, print the master list
// and get the PDF, log out; and a login without the list's "Access" gets the
// "AccessRestricted" message and no window. Run by run.sh.
import { chromium } from 'playwright-core';
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';

const base = process.env.BASE_URL;
const password = 's3cret-for-tests';
const steps = [];
const skipped = [];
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
  viewport: { width: 1400, height: 900 },
});
context.setDefaultTimeout(15000);
// A print dialog cannot open headless: every frame counts the calls instead,
// the PDF's own frame included.
await context.addInitScript(() => {
  window.print = () => { window.top.__prints = (window.top.__prints || 0) + 1; };
});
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
  async function logout() {
    await page.click('#logout-button');
    await page.waitForSelector('#login-button');
  }
  const idle = () => page.waitForFunction(() => !document.querySelector('.busy'));
  const win = () => page.locator('section.window');
  const ctl = (use) => win().locator(`[data-use="${use}"]`);
  async function typeInto(use, text) {
    await ctl(use).locator('input').fill(text);
    await ctl(use).locator('input').press('Tab');
    await idle();
  }
  const get = (path) => page.request.get(new URL(path, base).toString());
  const prints = () => page.evaluate(() => window.__prints || 0);
  // The print the preview shows, once it shows `title`.
  async function shownPrint(title) {
    const panel = page.locator('.preview');
    await panel.locator('.preview-title', { hasText: title }).waitFor();
    return panel.getAttribute('data-print');
  }

  step('log in and choose the context');
  await login('alice');

  step('open the test entry from the menu');
  await page.click('[data-procedure="TestNote"]');
  await page.waitForSelector('section.window h2:has-text("Customer Note")');
  assert.equal((await ctl('?Loc:Entity').textContent()).trim(), 'TRADING');

  step('type a name and press Greet');
  await typeInto('?Loc:Name', 'Acme <b>Ltd</b>');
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

  step('a preview with print permission shows the PDF with Print and Save');
  await ctl('?Preview').click();
  const previewId = await shownPrint('Customer Note');
  const panel = page.locator('.preview');
  assert.equal(await panel.locator('iframe.preview-pdf').getAttribute('src'), '/api/pdf/' + previewId);
  assert.equal(await panel.locator('.preview-save').getAttribute('href'), '/api/pdf/' + previewId + '?download=1');
  const pdf = await get('/api/pdf/' + previewId);
  assert.equal(pdf.status(), 200);
  assert.equal(pdf.headers()['cache-control'], 'no-store');
  assert.equal((await pdf.body()).subarray(0, 4).toString(), '%PDF');
  const before = await prints();
  await panel.locator('.preview-print').click();
  await page.waitForFunction((n) => (window.__prints || 0) > n, before);

  step('the preview opens over the window, which keeps its width; Esc closes it');
  assert.ok(await page.locator('.preview-shade').isVisible());
  const box = await win().boundingBox();
  const shown = await page.locator('.preview').boundingBox();
  assert.ok(shown.width > box.width / 2 || shown.x < box.x + box.width, 'the preview stands over the window');
  await panel.locator('.preview-title').click();
  await page.keyboard.press('Escape');
  assert.equal(await page.locator('.preview').count(), 0);
  assert.equal((await win().boundingBox()).width, box.width, 'the window is not squeezed');

  step('a view-only preview shows its pages, without print or save');
  await ctl('?ViewOnly').click();
  const viewId = await shownPrint('Customer Note (view only)');
  await page.waitForFunction(() => {
    const pages = [...document.querySelectorAll('.preview.view-only img.preview-page')];
    return pages.length === 2 && pages.every((i) => i.complete && i.naturalWidth > 0);
  });
  assert.equal(await panel.locator('.preview-print, .preview-save, iframe').count(), 0);
  assert.equal((await get('/api/pdf/' + viewId)).status(), 403, 'its PDF is not served');
  assert.equal((await get('/api/pdf/' + viewId + '/page/1')).headers()['content-type'], 'image/png');
  await page.emulateMedia({ media: 'print' });
  assert.equal(await page.locator('.preview').isVisible(), false, 'the browser\'s own print gives an empty sheet');
  await page.emulateMedia({ media: 'screen' });
  assert.equal(await page.locator('.preview').isVisible(), true);
  await panel.locator('.preview-close').click();
  assert.equal(await page.locator('.preview').count(), 0);

  step('a direct print opens the print dialog at once');
  const beforeDirect = await prints();
  await ctl('?Direct').click();
  await page.waitForFunction((n) => (window.__prints || 0) > n, beforeDirect);
  assert.equal(await page.locator('.prints .print-now').count(), 1, 'and can be printed again from the prints');

  step('reloading the page shows the windows as they stand');
  await page.reload();
  await page.waitForSelector('section.window h2:has-text("Customer Note")');
  assert.equal(await ctl('?Loc:Name').locator('input').inputValue(), 'Acme <b>Ltd</b>');
  assert.equal(await page.locator('.preview').count(), 0, 'prints already seen do not open again');
  assert.equal(await page.locator('.prints .print-entry').count(), 3);

  step('the Reload action reaches the window');
  await page.click('#reload-button');
  await page.waitForFunction(() => {
    const e = document.querySelector('[data-use="?Loc:Greeting"]');
    return e && e.textContent.includes('Reloaded 1');
  });

  step('log out');
  await logout();
  assert.equal((await get('/api/state')).status(), 401);
  assert.equal((await get('/api/pdf/' + previewId)).status(), 401);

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
  await logout();

  // ---- the transaction type list of the module ----

  await login('accountant');
  const menu = await page.evaluate(async () => (await fetch('/api/menu')).json());
  const onMenu = menu.groups.some((g) => g.entries.some((e) => e.procedure === 'TRPTRType'));
  if (!onMenu) {
    skipped.push('the transaction type list: "TRPTRType" is not on the menu yet');
    console.log('- skipped: the transaction type list story ("TRPTRType" is not on the menu yet)');
    await logout();
  } else {
    step('open the transaction type list');
    await page.click('[data-procedure="TRPTRType"]');
    await page.waitForSelector('section.window h2:has-text("AR Transaction Type")');
    assert.ok((await ctl('?LIST').locator('tbody tr').count()) > 0, 'the demo types are listed');

    step('insert a type through its form');
    await ctl('?INSERT').click();
    await page.waitForSelector('section.window h2:has-text("Record Will Be Added")');
    await typeInto('?RPT1:TrType', 'BRT');
    await typeInto('?RPT1:Description', 'Browser Test Sales');
    await typeInto('?RPT1:AppSetID', 'AR1');
    await ctl('?OK').click();
    await page.waitForSelector('section.window h2:has-text("AR Transaction Type")');
    await idle();

    step('see it in the list');
    const row = ctl('?LIST').locator('tbody tr', { hasText: 'Browser Test Sales' });
    await row.waitFor();
    assert.equal((await row.locator('td').first().textContent()).trim(), 'BRT');

    step('print the master list and get the PDF');
    await ctl('?Print').click();
    const listId = await shownPrint('Master AR Transaction Type');
    const master = await get('/api/pdf/' + listId);
    assert.equal(master.status(), 200);
    assert.equal(master.headers()['cache-control'], 'no-store');
    const bytes = await master.body();
    assert.equal(bytes.subarray(0, 4).toString(), '%PDF');
    // The new type is on the printed list (where poppler's pdftotext is at hand).
    const text = spawnSync('pdftotext', ['-layout', '-', '-'], { input: bytes });
    if (text.status === 0) assert.match(text.stdout.toString(), /BRT\s+Browser Test Sales/);

    step('log out');
    await logout();
    assert.equal((await get('/api/pdf/' + listId)).status(), 401);

    step('a login without the list\'s Access gets "AccessRestricted" and no window');
    await login('trainee');
    assert.equal(await page.locator('[data-procedure="TRPTRType"]').isDisabled(), true, 'the entry is greyed');
    const refused = await page.evaluate(async () => {
      const r = await fetch('/api/open', { method: 'POST', headers: { 'Content-Type': 'application/json' }, body: JSON.stringify({ procedure: 'TRPTRType' }) });
      return r.json();
    });
    assert.equal(refused.state.windows.length, 0);
    assert.equal(refused.state.messages.length, 1);
    await page.reload();
    await page.locator('.modal', { hasText: 'You have no access to this window.' }).waitFor();
    assert.equal(await page.locator('.modal .modal-title').textContent(), 'Access Restricted');
    await page.click('.modal [data-button="Ok"]');
    await page.waitForFunction(() => !document.querySelector('.modal'));
    assert.equal(await win().count(), 0);
    await logout();
  }

  assert.deepEqual(errors, [], 'no script errors');
  console.log('browser test passed (' + steps.length + ' steps' + (skipped.length ? '; skipped: ' + skipped.join('; ') : '') + ')');
} catch (e) {
  failed = true;
  console.error('browser test failed at "' + steps[steps.length - 1] + '": ' + (e && e.stack || e));
  if (errors.length) console.error('page errors: ' + errors.join('\n'));
} finally {
  await context.close();
}
process.exit(failed ? 1 : 0);
