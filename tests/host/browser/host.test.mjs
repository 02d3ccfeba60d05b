// host.test.mjs: the browser client against the test host, as a user works
// it. On the test windows: log in, choose the context, type, press a button,
// see the result, the three kinds of print, reload the page, log out. Then
// the transaction type list of the module over the demo data: open it,
// insert a type through its form, see it in the list, print the master list
// and get the PDF, log out; and a login without the list's "Access" gets the
// "AccessRestricted" message and no window. Then, at 1280x800, the clerk's
// keyboard and the layout: the menu's filter, Esc and Enter in forms, Tab
// order, Alt+letter, the list's keys and locator (which moves the list as the
// user types), the approval-set picker,
// the marks on refused empty entries, entries that refuse what does not fit,
// prompts beside their fields and units right of them, and the busy window.
// Last, the routes: the route list, a route's visits through "Sub Route", the
// route calendar with the days of the highlighted calendar and a day's form.
// Then the collections: a run created, filled, its sheet seen and the run
// confirmed; a line added to a new sheet and its result changed. Then the
// previous period closed and reopened, and a new call day processed, a visit
// timed, given an item line and its sales order; a payment entered from the
// payment list, allocated to an invoice through its picker, approved and
// posted. Last, a debit adjustment entered with a full schedule and approved
// from its list, and an approved one unposted and posted into a batch; a credit
// adjustment entered, allocated and approved, and one made for an open invoice.
// Then the tax process: a tax-to customer's invoices numbered from the menu; the
// demo's entered sales return approved and posted from its list. Last, an
// opening-balance invoice added, scheduled, approved and printed; a sales
// invoice entered with a trailer line, scheduled, approved, posted and previewed.
// Then, at 1280x800, amounts, short codes and the located row in view, forms
// that scroll under a button row that stays in view, codes typed in small
// letters, the status lines of the approval inbox and the allocation picker;
// and the lists: the locator in a reversed picker, columns moved and sized
// and kept per login where the list saves its layout, hidden ones kept hidden.
// Last, the demo logins' day: the clerk finds a customer, enters an invoice of
// two lines with its schedule, a payment allocated to it, a credit adjustment
// and a return invoice of waiting goods, with Delete refused on every document
// list but the payment list; the accountant approves and posts them, the period
// close refuses, the statement shows each; the trainee is refused every button
// a right governs.
// Run by run.sh.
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

  // Answers every message box in turn (Yes where offered, else Ok) and
  // returns their texts.
  async function answerAll() {
    const seen = [];
    for (;;) {
      await idle();
      const box = page.locator('[role="alertdialog"]');
      if (!(await box.count())) return seen;
      seen.push((await box.locator('.modal-text').textContent()).trim());
      const yes = box.locator('[data-button="Yes"]');
      await ((await yes.count()) ? yes : box.locator('[data-button="Ok"]')).click();
      await page.waitForFunction((n) => document.querySelectorAll('[role="alertdialog"]').length < n, 1);
    }
  }

  // Logs in and starts in the offered context, or in the site, entity and period
  // given (a period may be given as a function of the offered one); answers
  // what was offered, so that a block can put the login's context back.
  async function login(name, { site, entity, period } = {}) {
    await page.goto(base);
    await page.fill('#login', name);
    await page.fill('#password', password);
    await page.click('#login-button');
    await page.waitForSelector('#context-button');
    const offered = { entity: await page.locator('#entity').inputValue(), period: await page.locator('#period').inputValue() };
    if (site) await page.selectOption('#site', site);
    if (entity) await page.selectOption('#entity', entity);
    if (period) await page.selectOption('#period', typeof period === 'function' ? period(offered.period) : period);
    await page.click('#context-button');
    await page.waitForSelector('nav.menu');
    return offered;
  }
  async function logout() {
    await page.click('#logout-button');
    await page.waitForSelector('#login-button');
  }
  // No busy sign, and every action the page sent is answered.
  const idle = () => page.waitForFunction(() => !document.querySelector('.busy') && !document.querySelector('#app[aria-busy]'));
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

  // One row of `amount` in the form's payment schedule, then back to the
  // form, shown once `formControl` is.
  async function scheduleInFull(amount, formControl) {
    await ctl('?PAYMENTSCHEDULE').click();
    await page.waitForSelector('section.window h2:has-text("Payment Schedule")');
    await idle();
    await ctl('?INSERT').click();
    await page.waitForSelector('section.window [data-use="?RPP:Amount"]');
    await idle();
    await typeInto('?RPP:Amount', amount);
    await ctl('?OK').click();
    await page.waitForSelector('section.window h2:has-text("Payment Schedule")');
    await idle();
    await ctl('?LIST').locator('tbody tr').first().waitFor();
    await ctl('?EXIT').click();
    await page.waitForSelector(`section.window [data-use="${formControl}"]`);
    await idle();
  }
  // The batch the posting asks for: "AR Daily Postings", then back to the
  // window of caption `backTo`, nothing refused.
  async function postToDailyBatch(backTo) {
    await page.waitForSelector('section.window h2:has-text("Determine G/L Batch ID")');
    await idle();
    await win().locator('select').first().selectOption({ label: 'AR Daily Postings' });
    await idle();
    await ctl('?OK').click();
    await page.waitForSelector(`section.window h2:has-text("${backTo}")`);
    assert.deepEqual(await answerAll(), []);
  }
  // A new counter payment of `customer` from the payment list, its form shown.
  async function newCounterPayment(customer) {
    await ctl('?INSERT').click();
    await page.waitForSelector('section.window [data-use="?RPT:CustID"]');
    await idle();
    await answerAll();
    await ctl('?TRTYPESTR').selectOption({ label: 'Counter Payment' });
    await idle();
    await answerAll();
    await typeInto('?RPT:CustID', customer);
    await answerAll();
  }
  // Waits until the document list's post button reads `text` (and, with
  // `enabled`, can be pressed).
  const postButtonReads = (text, { enabled = false } = {}) =>
    page.waitForFunction(([t, e]) => {
      const post = document.querySelector('[data-use="?POST"]');
      return post && (!e || !post.disabled) && post.textContent.trim() === t;
    }, [text, enabled]);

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

    // ---- the clerk's keyboard, refusals and layout, at 1280x800 ----

    await page.setViewportSize({ width: 1280, height: 800 });
    await login('accountant');
    const shots = process.env.SCREENSHOT_DIR;
    const shot = async (name) => { if (shots) await page.screenshot({ path: `${shots}/${name}.png` }); };
    const focusedControl = () => page.evaluate(() => {
      const e = document.activeElement && document.activeElement.closest('[data-control]');
      return e ? Number(e.dataset.control) : 0;
    });
    const waitFocus = (use) => page.waitForFunction((u) => {
      const e = document.activeElement && document.activeElement.closest('[data-use]');
      return e && e.dataset.use === u;
    }, use);
    const windowState = () => page.evaluate(async () => {
      const s = (await (await fetch('/api/state')).json()).state;
      return s.windows.find((x) => x.id === s.active);
    });
    // Each prompt of the window shown beside its field: same row, prompt to the left.
    const promptRows = () => win().evaluate((w) => {
      const out = [];
      for (const lab of w.querySelectorAll('label.prompt[for]')) {
        const f = document.getElementById(lab.htmlFor);
        if (!f || !lab.offsetParent) continue;
        const a = lab.getBoundingClientRect();
        const b = f.getBoundingClientRect();
        const mid = a.top + a.height / 2;
        out.push({ prompt: lab.textContent.trim(), row: mid >= b.top && mid <= b.bottom, left: a.right <= b.left + 0.5 });
      }
      return out;
    });
    async function assertPromptRows(expected) {
      const rows = await promptRows();
      for (const p of expected) assert.ok(rows.some((r) => r.prompt === p), `"${p}" is shown as a prompt`);
      assert.deepEqual(rows.filter((r) => !r.row || !r.left), [], 'every prompt shares a row with its field, left of it');
    }
    // A unit label right of its entry, on the entry's row.
    async function assertUnitRightOf(unit, use) {
      const u = await win().locator('.unit', { hasText: unit }).first().boundingBox();
      const e = await ctl(use).locator('input').boundingBox();
      assert.ok(u && e, `"${unit}" and ${use} are shown`);
      assert.ok(u.x >= e.x + e.width, `"${unit}" stands right of ${use}`);
      const mid = u.y + u.height / 2;
      assert.ok(mid >= e.y && mid <= e.y + e.height, `"${unit}" is on the row of ${use}`);
    }
    const overlapping = (boxes) => {
      const bad = [];
      boxes.forEach((a, i) => boxes.slice(i + 1).forEach((b) => {
        if (a.x < b.x + b.width - 0.5 && b.x < a.x + a.width - 0.5 && a.y < b.y + b.height - 0.5 && b.y < a.y + a.height - 0.5) bad.push([a.text, b.text]);
      }));
      return bad;
    };
    const boxesOf = (loc) => loc.evaluateAll((els) => els.map((e) => {
      const r = e.getBoundingClientRect();
      return { text: e.textContent.trim(), x: r.x, y: r.y, width: r.width, height: r.height };
    }));

    step('the menu finds an entry by its caption or by its procedure name');
    const shownEntries = () => page.locator('nav.menu .menu-entry:visible').evaluateAll((els) => els.map((e) => e.dataset.procedure));
    for (const [query, found] of [
      ['fARTableNames', ['fARTableNames']],
      ['group structure', ['fARTableNames']],
      ['GroupA1', ['TARGroupA1']],
      ['no such entry', []],
    ]) {
      await page.fill('#menu-filter', query);
      assert.deepEqual(await shownEntries(), found, `the filter "${query}"`);
    }
    assert.equal(await page.locator('.menu-none').isVisible(), true, 'an empty find says so');
    await page.fill('#menu-filter', '');
    assert.equal(await page.locator('details[data-group="Customer classification"]').getAttribute('open'), null,
      'without a filter only the group last used is open');

    step('arrows and Enter open an entry from the menu; the group stays open next time');
    await page.fill('#menu-filter', 'Group Structure');
    await page.keyboard.press('ArrowDown');
    await page.keyboard.press('ArrowDown');
    assert.equal(await page.evaluate(() => document.activeElement.dataset.procedure), 'fARTableNames');
    await page.keyboard.press('Enter');
    await page.waitForSelector('section.window h2:has-text("Record Will Be Changed")');
    await idle();
    await page.fill('#menu-filter', '');
    await page.reload();
    await page.waitForSelector('section.window');
    assert.notEqual(await page.locator('details[data-group="Customer classification"]').getAttribute('open'), null);
    assert.equal(await page.locator('[data-procedure="fARTableNames"]').isVisible(), true);

    step('the group-structure window: prompts beside their fields, column captions apart');
    await assertPromptRows(['Group A:', 'Group B:', 'Group C:', 'Group D:']);
    await win().locator('.sheet-tab', { hasText: 'Channel' }).click();
    await idle();
    await win().locator('.captions').waitFor();
    await assertPromptRows(['Channel 1', 'Channel 2', 'Channel 5']);
    const captions = await boxesOf(win().locator('.captions .string'));
    assert.deepEqual(captions.map((c) => c.text), ['Segment Name', 'Cost Center Name']);
    assert.deepEqual(overlapping(captions), []);
    assert.equal(Math.round(captions[0].y), Math.round(captions[1].y), 'the captions share a row');
    await shot('group-structure');

    step('Esc cancels a form');
    await page.keyboard.press('Escape');
    await page.waitForFunction(() => !document.querySelector('section.window'));

    step('AR Set Default: prompts beside their entries, units right of them');
    await page.fill('#menu-filter', 'ARSetDefault_Old');
    await page.click('[data-procedure="ARSetDefault_Old"]');
    await page.waitForSelector('section.window h2:has-text("AR Set Default")');
    await idle();
    await assertPromptRows(['Transaction Type:', 'From Customer Group:', 'Collection Days Ahead:']);
    await assertUnitRightOf('Days', '?Loc:DaysAhead');
    await assertUnitRightOf('to', '?Glo:FromCustGroup');
    const check = await ctl('?Glo:ARCACopyAllocation').boundingBox();
    const days = await win().locator('.unit', { hasText: 'Days' }).boundingBox();
    assert.ok(check.y >= days.y + days.height - 1, '"Days" is not the prompt of the check box after it');
    await shot('ar-set-default');
    await win().locator('.sheet-tab', { hasText: 'Tax' }).click();
    await idle();
    await ctl('?Glo:DefaultTaxRate').waitFor();
    await assertPromptRows(['Tax Rate:', 'Number Of Copy (Tax report):']);
    await assertUnitRightOf('%', '?Glo:DefaultTaxRate');
    await assertUnitRightOf('pcs', '?Loc:Copies');
    await page.keyboard.press('Escape');
    await page.waitForFunction(() => !document.querySelector('section.window'));
    await page.fill('#menu-filter', '');

    step('the transaction-type list: Sort By shows the sort in force, headers stand apart');
    await page.click('[data-procedure="TRPTRType"]');
    await page.waitForSelector('section.window h2:has-text("AR Transaction Type")');
    await idle();
    const sortShown = () => ctl('?SORTLIST').evaluate((s) => s.options[s.selectedIndex].text);
    assert.equal(await sortShown(), 'Type');
    const heads = await boxesOf(ctl('?LIST').locator('thead th'));
    assert.ok(heads.length > 2);
    assert.deepEqual(overlapping(heads), [], 'no two list headers overlap');
    assert.deepEqual(await ctl('?LIST').locator('thead th').evaluateAll((ths) => ths.filter((t) => t.title !== t.textContent.trim()).length), 0,
      'each header has its full text as its tip');
    await ctl('?SORTLIST').selectOption({ label: 'Description' });
    await idle();
    await ctl('?SORTBUTTON').click();
    await idle();
    assert.equal(await sortShown(), 'Description');
    const descriptions = await ctl('?LIST').locator('tbody tr td:nth-child(2)').allTextContents();
    assert.deepEqual(descriptions, [...descriptions].sort((a, b) => a.localeCompare(b, 'en', { sensitivity: 'base' })), 'the rows follow it');
    await ctl('?SORTLIST').selectOption({ label: 'Type' });
    await idle();
    await ctl('?SORTBUTTON').click();
    await idle();
    await shot('list');

    step('Up, Down, Home and End move the highlight');
    const total = Number(await ctl('?LIST').locator('table').getAttribute('aria-rowcount'));
    assert.ok(total > 3);
    await ctl('?LIST').locator('tbody tr').first().click();
    await idle();
    const highlighted = () => ctl('?LIST').locator('tbody tr.selected').getAttribute('aria-rowindex').then(Number);
    for (const [key, row] of [['ArrowDown', 2], ['ArrowDown', 3], ['ArrowUp', 2], ['End', total], ['ArrowUp', total - 1], ['Home', 1]]) {
      await page.keyboard.press(key);
      await idle();
      await page.waitForFunction(() => document.activeElement && document.activeElement.matches('table.list'));
      assert.equal(await highlighted(), row, `${key} highlights row ${row}`);
    }

    step('the pager says where the rows in view stand');
    const pagerText = () => ctl('?LIST').locator('.pager .count').textContent().then((t) => t.trim());
    const shownRows = await ctl('?LIST').locator('tbody tr').count();
    await page.keyboard.press('End');
    await idle();
    const atEnd = await pagerText();
    const ofAll = atEnd.match(/ of (\d+)$/);
    if (ofAll) assert.equal(Number(ofAll[1]), total, `a total it shows is true: ${atEnd}`);
    if (total > shownRows) assert.ok(!atEnd.startsWith('1\u2013') && /more before| of /.test(atEnd), `after End: ${atEnd}`);
    await page.keyboard.press('Home');
    await idle();
    assert.match(await pagerText(), /^1\u2013\d+/, 'after Home the view starts at the first row');

    step('typing in the list goes to the locator');
    await page.keyboard.press('S');
    await waitFocus('?LOCATOR');
    assert.equal(await ctl('?LOCATOR').locator('input').inputValue(), 'S');
    await ctl('?LOCATOR').locator('input').fill('');
    await ctl('?LIST').locator('table').focus();

    // ---- the locator as the user types ----
    step('the locator moves the list as the user types, without Tab');
    await idle();
    const codes = (await ctl('?LIST').locator('tbody tr td:first-child').allTextContents()).map((t) => t.trim());
    const target = codes[Math.min(3, codes.length - 1)];
    assert.ok(target.length >= 2, `a code to look for: ${codes}`);
    const selectedStartsWith = (prefix) => page.waitForFunction((p) => {
      const r = document.querySelector('[data-use="?LIST"] tbody tr.selected td');
      return r && r.textContent.trim().startsWith(p);
    }, prefix);
    const locator = ctl('?LOCATOR').locator('input');
    await locator.focus();
    await page.keyboard.type(target.slice(0, -1), { delay: 40 });
    await selectedStartsWith(target.slice(0, -1));
    await idle();
    await waitFocus('?LOCATOR');
    assert.equal(await locator.inputValue(), target.slice(0, -1), 'the text typed stays');
    // Typing on after the list moved goes on from there.
    await page.keyboard.type(target.slice(-1));
    await selectedStartsWith(target);
    await idle();
    await waitFocus('?LOCATOR');
    assert.equal(await locator.inputValue(), target);
    await locator.fill('');
    await page.waitForTimeout(400);
    await idle();
    await ctl('?LIST').locator('table').focus();

    step('Alt+I inserts');
    await page.keyboard.press('Alt+i');
    await page.waitForSelector('section.window h2:has-text("Record Will Be Added")');
    await idle();
    await waitFocus('?RPT1:TrType');

    step('the form: prompts beside their fields, the rate prompts inside their box');
    await assertPromptRows(['Type:', 'Site ID:', 'Description:', 'Default Exc. Rate ID:', 'Default Exc. Rate Tax ID:', 'Approval Set ID:']);
    assert.equal(await win().locator('fieldset.group label.prompt').allTextContents().then((t) => t.map((x) => x.trim())).then(String),
      'Default Exc. Rate ID:,Default Exc. Rate Tax ID:');
    await shot('form');

    step('Tab and Shift+Tab follow the window order, past disabled controls');
    const form = await windowState();
    const visited = [await focusedControl()];
    const unseen = [];
    for (let n = 0; n < 30; n++) {
      await page.keyboard.press('Tab');
      const at = await focusedControl();
      if (at === visited[0]) break;
      visited.push(at);
      // The control with the cursor is in view and wears a focus ring.
      const seen = await page.evaluate(() => {
        const e = document.activeElement;
        const r = e.getBoundingClientRect();
        return r.top >= 0 && r.bottom <= innerHeight && getComputedStyle(e).outlineStyle !== 'none';
      });
      if (!seen) unseen.push(at);
    }
    assert.deepEqual(unseen, [], 'every control with the cursor is in view with a visible focus ring');
    const inOrder = visited.every((n, k) => k === 0 || n > visited[k - 1]);
    assert.ok(inOrder, 'Tab visits the controls in window order: ' + visited.join(' '));
    const offStops = form.controls.filter((c) => c.disabled || c.hidden || c.usable === false).map((c) => c.number);
    assert.deepEqual(visited.filter((n) => offStops.includes(n)), [], 'disabled and hidden controls are skipped');
    const byUse = (u) => form.controls.find((c) => c.use === u).number;
    for (const u of ['?RPT1:TrType', '?RPT1:SiteID', '?RPT1:Description', '?RPT1:AppSetID', '?OK', '?Cancel'])
      assert.ok(visited.includes(byUse(u)), u + ' is a tab stop');
    assert.ok(!visited.includes(byUse('?RPT1:CL')), 'the disabled counter length is not');
    await page.keyboard.press('Shift+Tab');
    assert.equal(await focusedControl(), visited[visited.length - 1], 'Shift+Tab goes back');

    step('an entry takes no more than its field holds, and says so');
    for (const [use, text, kept] of [
      ['?RPT1:TrType', 'TOOLONGCODE1', 'TOOLO'],
      ['?RPT1:TrType', 'ÄÖÜÄÖÜ', 'ÄÖ'],
      ['?RPT1:SiteID', 'ABCDEFGHIJKL', 'ABCDEFGHIJ'],
    ]) {
      const input = ctl(use).locator('input');
      await input.fill('');
      await input.pressSequentially(text);
      assert.equal(await input.inputValue(), kept, `${text} typed into ${use}`);
      assert.equal(await ctl(use).locator('.full-tip').isVisible(), true, 'a sign shows the refusal');
      await input.fill('');
    }
    const pasted = await ctl('?RPT1:TrType').locator('input').evaluate((i) => {
      i.focus();
      document.execCommand('insertText', false, 'TOOLONGCODE1');
      return i.value;
    });
    assert.equal(pasted, '', 'a paste that does not fit is refused whole, not cut');
    await ctl('?RPT1:SiteID').locator('input').fill('HQ');
    await ctl('?RPT1:TrType').locator('input').focus();

    step('OK on an empty form marks the entry the cursor is put on');
    await ctl('?OK').click();
    await idle();
    const appSet = ctl('?RPT1:AppSetID').locator('input');
    await page.waitForFunction(() => {
      const i = document.querySelector('[data-use="?RPT1:AppSetID"] input');
      return i && i.getAttribute('aria-invalid') === 'true';
    });
    assert.equal((await ctl('?RPT1:AppSetID').locator('.need-tip').textContent()).trim(), 'Approval Set ID is required');
    await page.waitForFunction(() => document.getElementById('live').textContent === 'Approval Set ID is required');
    assert.equal((await win().locator('.status-line.refusal').textContent()).trim(), 'Approval Set ID is required',
      'the window\'s status line says why');
    await shot('form-refused');
    await appSet.pressSequentially('AR1');
    assert.equal(await appSet.getAttribute('aria-invalid'), null, 'the mark goes when a value is typed');
    assert.equal(await ctl('?RPT1:AppSetID').locator('.need-tip').count(), 0);
    await idle();
    assert.equal(await win().locator('.status-line.refusal').isVisible(), false, 'and the status line with it');

    step('Enter saves, and an empty required entry is marked');
    await page.keyboard.press('Enter');
    await idle();
    await page.waitForFunction(() => {
      const i = document.querySelector('[data-use="?RPT1:TrType"] input');
      return i && i.getAttribute('aria-invalid') === 'true' && document.activeElement === i;
    });
    assert.equal(await ctl('?RPT1:TrType').locator('input').getAttribute('aria-required'), 'true');

    step('a code the lookup does not find is cleared and marked, naming what was typed');
    const sentSince = [];
    const watch = (req) => { if (req.url().includes('/api/event')) sentSince.push(JSON.parse(req.postData() || '{}').since); };
    page.on('request', watch);
    await appSet.fill('NOPE');
    await page.keyboard.press('Tab');
    await idle();
    await page.waitForFunction(() => {
      const i = document.querySelector('[data-use="?RPT1:AppSetID"] input');
      return i && i.value === '' && i.getAttribute('aria-invalid') === 'true';
    });
    assert.equal((await ctl('?RPT1:AppSetID').locator('.need-tip').textContent()).trim(), '\u201cNOPE\u201d was not found');
    page.off('request', watch);
    assert.ok(sentSince.length > 0 && sentSince.every((n) => Number.isInteger(n)), 'events ask only for what changed');
    await appSet.pressSequentially('AR1');
    assert.equal(await appSet.getAttribute('aria-invalid'), null, 'the mark goes when a value is typed');

    step('Enter picks in the approval-set picker');
    await ctl('?RPT1:TrType').locator('input').pressSequentially('KBD');
    await ctl('?RPT1:Description').locator('input').fill('Keyboard Sales');
    await ctl('?CallLookupAppSet').click();
    await page.waitForSelector('section.window h2:has-text("Select Approval Set")');
    await idle();
    await ctl('?LIST').locator('tbody tr', { hasText: 'AR2' }).click();
    await idle();
    await ctl('?LIST').locator('table').focus();
    await page.keyboard.press('Enter');
    await page.waitForSelector('section.window h2:has-text("Record Will Be Added")');
    await idle();
    assert.equal(await ctl('?RPT1:AppSetID').locator('input').inputValue(), 'AR2');

    step('Enter in an entry saves the form');
    await ctl('?RPT1:Description').locator('input').focus();
    await page.keyboard.press('Enter');
    await page.waitForSelector('section.window h2:has-text("AR Transaction Type")');
    await idle();
    await ctl('?LIST').locator('tbody tr', { hasText: 'Keyboard Sales' }).waitFor();
    assert.equal((await ctl('?LIST').locator('tbody tr', { hasText: 'Keyboard Sales' }).locator('td').first().textContent()).trim(), 'KBD');

    step('while the session works, the window shows it and takes no input');
    let release;
    const held = new Promise((r) => { release = r; });
    await page.route('**/api/event', async (route) => { await held; await route.continue(); });
    await ctl('?LIST').locator('tbody tr').nth(1).click();
    await page.waitForFunction(() => document.body.classList.contains('working'));
    assert.notEqual(await win().evaluate((w) => getComputedStyle(w, '::after').content), 'none', 'an overlay covers the window');
    await page.keyboard.press('Alt+i');
    release();
    await page.waitForFunction(() => !document.body.classList.contains('working'));
    await page.unroute('**/api/event');
    await idle();
    assert.equal(await win().locator('h2', { hasText: 'AR Transaction Type' }).count(), 1, 'a key pressed meanwhile did nothing');
    assert.equal(await page.locator('section.window h2', { hasText: 'Record Will Be Added' }).count(), 0);

    step('Esc leaves the list');
    await ctl('?LIST').locator('table').focus();
    await page.keyboard.press('Escape');
    await page.waitForFunction(() => !document.querySelector('section.window'));
    await shot('menu');
    await logout();
  }

  // ---- customer extra-field codes: a code added from the menu's list ----
  {
    step('extra-field codes: open the list of the second extra field from the menu');
    await login('accountant');
    await page.fill('#menu-filter', 'CustExtra2Fields');
    await page.click('[data-procedure="CustExtra2Fields"]');
    await page.waitForSelector('section.window h2:has-text("Browse Records...")');
    await idle();
    await page.fill('#menu-filter', '');

    step('extra-field codes: add a code through its form');
    await ctl('?INSERT').click();
    await page.waitForSelector('section.window h2:has-text("Record will be Added")');
    await idle();
    await typeInto('?ARCC1:ID', '40');
    await typeInto('?ARCC1:Description', 'Trade fair stand');
    await ctl('?OK').click();
    await page.waitForSelector('section.window h2:has-text("Browse Records...")');
    await idle();

    step('extra-field codes: the new code is listed');
    const added = ctl('?LIST').locator('tbody tr', { hasText: 'Trade fair stand' });
    await added.waitFor();
    assert.equal((await added.locator('td').first().textContent()).trim(), '40');
    await ctl('?EXIT').click();
    await page.waitForFunction(() => !document.querySelector('section.window'));
    await logout();
  }

  // ---- the approval inbox: a waiting document approved from the menu ----
  {
    step('approval inbox: open it from the menu');
    await login('accountant');
    await page.fill('#menu-filter', 'TRPApproval');
    await page.click('[data-procedure="TRPApproval"]');
    await page.waitForSelector('section.window h2:has-text("AR Pending Approval for User : accountant / ")');
    await idle();
    await page.fill('#menu-filter', '');
    const inboxRow = (no) => ctl('?LIST').locator('tbody tr', { hasText: no });
    const shownNo = () => ctl('?RPT:TrNo').textContent().then((t) => t.trim());
    await inboxRow('PMT-APR-0001').waitFor();
    assert.equal(await inboxRow('PMT-APR-0004').count(), 0, 'a document whose earlier group has not approved is not listed');

    step('approval inbox: a refusal is shown and the document stays');
    await inboxRow('DN-APR-0009').click();
    await idle();
    assert.equal(await shownNo(), 'DN-APR-0009');
    await ctl('?Approve').click();
    const refusal = page.locator('.modal', { hasText: 'Amount is not fully scheduled.' });
    await refusal.waitFor();
    assert.equal((await refusal.locator('.modal-title').textContent()).trim(), 'Warning');
    await page.click('.modal [data-button="Ok"]');
    await page.waitForFunction(() => !document.querySelector('.modal'));
    await idle();
    assert.equal(await inboxRow('DN-APR-0009').count(), 1);

    step('approval inbox: approve a payment; it leaves the list');
    await inboxRow('PMT-APR-0001').click();
    await idle();
    assert.equal(await shownNo(), 'PMT-APR-0001');
    assert.equal(await ctl('?LOC:Kind').textContent().then((t) => t.trim()), 'Payment');
    await ctl('?Approve').click();
    await idle();
    await page.waitForFunction(() => ![...document.querySelectorAll('[data-use="?LIST"] tbody tr')]
      .some((r) => r.textContent.includes('PMT-APR-0001')));
    assert.equal(await page.locator('.modal').count(), 0, 'the approval asks nothing');
    await inboxRow('PMT-APR-0003').waitFor();
    assert.notEqual(await shownNo(), 'PMT-APR-0001', 'the tabs follow the row now highlighted');

    step('approval inbox: reopened, the approved document is still gone');
    await ctl('?EXIT').click();
    await page.waitForFunction(() => !document.querySelector('section.window'));
    await page.fill('#menu-filter', 'TRPApproval');
    await page.click('[data-procedure="TRPApproval"]');
    await page.waitForSelector('section.window h2:has-text("AR Pending Approval")');
    await idle();
    await page.fill('#menu-filter', '');
    await inboxRow('DN-APR-0009').waitFor();
    assert.equal(await inboxRow('PMT-APR-0001').count(), 0);
    await ctl('?EXIT').click();
    await page.waitForFunction(() => !document.querySelector('section.window'));
    await logout();
  }

  // ---- customer template: saved from the menu, shown again when reopened ----
  {
    const openTemplate = async () => {
      await page.fill('#menu-filter', 'AR_CustTemplate');
      await page.click('[data-procedure="AR_CustTemplate"]');
      await page.waitForSelector('section.window h2:has-text("Set Customer Template")');
      await idle();
      await page.fill('#menu-filter', '');
    };
    const tab = async (text) => {
      await win().locator('.sheet-tab', { hasText: text }).click();
      await idle();
    };
    const chosen = (use) => ctl(use).evaluate((s) => s.options[s.selectedIndex].text);

    step('customer template: open the stored template from the menu');
    await login('accountant');
    await openTemplate();
    await tab('Other Info');
    assert.equal((await ctl('?LOC:SalesRepName').textContent()).trim(), 'Anna Berg');

    step('customer template: change values and save them');
    await typeInto('?TPL:Contact_Sales', 'Browser buyer');
    await ctl('?TPL:DayToCollect').selectOption({ label: 'Saturday' });
    await idle();
    await tab('Grouping');
    await typeInto('?TPL:AreaID', 'READING');
    assert.equal((await ctl('?LOC:AreaDesc').textContent()).trim(), 'Reading');
    await ctl('?OK').click();
    await page.waitForFunction(() => !document.querySelector('section.window'));

    step('customer template: reopened, it shows the saved values');
    await openTemplate();
    await tab('Grouping');
    assert.equal(await ctl('?TPL:AreaID').locator('input').inputValue(), 'READING');
    assert.equal((await ctl('?LOC:AreaDesc').textContent()).trim(), 'Reading');
    await tab('Other Info');
    assert.equal(await ctl('?TPL:Contact_Sales').locator('input').inputValue(), 'Browser buyer');
    assert.equal(await chosen('?TPL:DayToCollect'), 'Saturday');
    await ctl('?Cancel').click();
    await page.waitForFunction(() => !document.querySelector('section.window'));
    await logout();
  }

  // ---- AR Post to GL: the current period's approved documents posted from the menu ----
  {
    step('AR Post to GL: open the batch posting dialog from the menu');
    await login('accountant');
    await page.fill('#menu-filter', 'ARPre_BatchPost');
    await page.click('[data-procedure="ARPre_BatchPost"]');
    await page.waitForSelector('section.window h2:has-text("AR Post to GL")');
    await idle();
    await page.fill('#menu-filter', '');
    assert.equal(await ctl('?LOC:FromNo').locator('input').inputValue(), '0');
    assert.equal(await ctl('?LOC:ToNo').locator('input').inputValue(), 'Z');

    step('AR Post to GL: OK without a batch keeps the dialog on the batch list');
    await ctl('?OK').click();
    await idle();
    assert.equal(await page.locator('[role="alertdialog"]').count(), 0);
    assert.equal(await win().locator('h2', { hasText: 'AR Post to GL' }).count(), 1);

    step('AR Post to GL: post into a batch and read the report');
    await ctl('?LOC:BatchID').selectOption({ label: 'AR Daily Postings' });
    await idle();
    await ctl('?OK').click();
    const report = page.locator('[role="alertdialog"]');
    await report.waitFor();
    assert.equal((await report.locator('.modal-title').textContent()).trim(), 'AR Post to GL');
    const lines = (await report.locator('.modal-text p').allTextContents()).map((t) => t.trim());
    assert.equal(lines.length, 2);
    assert.match(lines[0], /^\d+ Journal\(s\) posted successfully\.$/);
    assert.match(lines[1], /^\d+ Journal\(s\) failed to be posted\.$/);
    await report.locator('[data-button="Ok"]').click();
    await page.waitForFunction(() => !document.querySelector('section.window'));
    await logout();
  }

  // ---- the routes: the route list, a route's visits, the route calendar ----
  {
    await login('accountant');
    step('open the route list');
    await page.fill('#menu-filter', 'TARSalesRepRoute');
    await page.click('[data-procedure="TARSalesRepRoute"]');
    await page.waitForSelector('section.window h2:has-text("AR Sales Rep Route")');
    await idle();
    await page.fill('#menu-filter', '');
    const harbour = ctl('?LIST').locator('tbody tr', { hasText: 'Harbour loop' });
    await harbour.waitFor();
    assert.match(await harbour.textContent(), /WH-HQ/, 'a route shows its warehouse');

    step('"Sub Route" opens the visits of the highlighted route');
    await harbour.click();
    await idle();
    await ctl('?SubRoute').click();
    await page.waitForSelector('section.window h2:has-text("AR Sales Rep Sub Route")');
    await idle();
    assert.match(await ctl('?Loc:RouteText').textContent(), /1 - Harbour loop/);
    const visit = ctl('?LIST').locator('tbody tr', { hasText: 'Harbour Office Supplies' });
    await visit.waitFor();
    assert.match(await visit.textContent(), /SR0001/);
    await ctl('?EXIT').click();
    await page.waitForSelector('section.window h2:has-text("AR Sales Rep Route")');
    await idle();
    await ctl('?EXIT').click();
    await page.waitForFunction(() => !document.querySelector('section.window'));

    step('the route calendar lists the days of the highlighted calendar');
    await page.fill('#menu-filter', 'TARSalesRepRouteCal');
    await page.click('[data-procedure="TARSalesRepRouteCal"]');
    await page.waitForSelector('section.window h2:has-text("Sales Route Calendar")');
    await idle();
    await page.fill('#menu-filter', '');
    const year = String(new Date().getFullYear());
    const north = ctl('?LIST').locator('tbody tr', { hasText: 'TRADINGNORTH' + year });
    await north.waitFor();
    assert.ok((await ctl('?LIST2').locator('tbody tr').count()) > 0, 'the first calendar shows its days');
    assert.match(await ctl('?LIST2').locator('tbody tr').first().textContent(), new RegExp('01-01-' + year));
    await north.click();
    await idle();
    assert.equal(await ctl('?InsertDtl').isDisabled(), false, 'a calendar takes new days');

    step('a day opens in its form with the weeks of its year');
    await ctl('?LIST2').locator('tbody tr').first().click();
    await idle();
    await ctl('?ChangeDtl').click();
    await page.locator('section.window [data-use="?Loc:Request"]', { hasText: 'Record will be Changed' }).waitFor();
    assert.equal((await ctl('?ARRC2:CalendarID').textContent()).trim(), 'TRADINGNORTH' + year);
    await ctl('?Cancel').click();
    await page.waitForSelector('section.window h2:has-text("Sales Route Calendar")');
    await idle();
    await ctl('?EXIT').click();
    await page.waitForFunction(() => !document.querySelector('section.window'));

    step('the call list shows this period\'s call days and opens one with its visits');
    await page.fill('#menu-filter', 'TARSalesRepCall');
    await page.click('[data-procedure="TARSalesRepCall"]');
    await page.waitForSelector('section.window h2:has-text("Call Management Records")');
    await idle();
    await page.fill('#menu-filter', '');
    const day = ctl('?LIST').locator('tbody tr', { hasText: 'Harbour loop' }).first();
    await day.waitFor();
    await day.click();
    await idle();
    await ctl('?CHANGE').click();
    await page.locator('section.window', { hasText: 'Quick Update' }).waitFor();
    await idle();
    const visits = ctl('?VisitList').locator('tbody tr');
    await visits.first().waitFor();
    assert.ok((await visits.count()) >= 4, 'the downloaded visits are listed');
    assert.equal(await ctl('?Process').isDisabled(), true, 'a day with visits is not processed again');
    await ctl('?Cancel').click();
    await page.waitForSelector('section.window h2:has-text("Call Management Records")');
    await idle();
    await ctl('?EXIT').click();
    await page.waitForFunction(() => !document.querySelector('section.window'));
    await logout();
  }

  // ---- customers: a customer inserted from "Customers" is listed with its panel ----
  {
    step('customers: the login takes every customer group in its AR defaults');
    await login('accountant');
    await page.fill('#menu-filter', 'AR Set Default');
    await page.click('[data-procedure="ARSetDefault"]');
    await page.waitForSelector('section.window h2:has-text("AR Set Default")');
    await idle();
    await page.fill('#menu-filter', '');
    await typeInto('?Glo:FromCustGroup', '0');
    await typeInto('?Glo:ToCustGroup', '9999');
    await ctl('?OK').click();
    await page.waitForFunction(() => !document.querySelector('section.window'));
    await idle();

    step('customers: open the customer list from the menu');
    await page.fill('#menu-filter', 'Customers');
    await page.click('[data-procedure="TARCustomer"]');
    await page.waitForSelector('section.window h2:has-text("Customers")');
    await idle();
    await page.fill('#menu-filter', '');
    assert.ok((await ctl('?LIST').locator('tbody tr').count()) > 0, 'the demo customers are listed');

    step('customers: insert a customer through the customer form');
    await ctl('?INSERT').click();
    await page.waitForSelector('section.window h2:has-text("Record Will Be Added")');
    await idle();
    await typeInto('?ARC7:CUSTID', 'B001');
    await ctl('?ARC7:CUSTNAME').fill('Browser Bakery');
    await ctl('?ARC7:CUSTNAME').press('Tab');
    await idle();
    await typeInto('?ARC7:CITY', 'Crumbton');
    await ctl('?TabGrouping').click();
    await idle();
    await ctl('?GROUPASTR').selectOption({ label: 'Direct, office' });
    await idle();
    await ctl('?GROUPBSTR').selectOption({ label: 'Port City' });
    await idle();
    await ctl('?GROUPCSTR').selectOption({ label: 'Small accounts' });
    await idle();
    await ctl('?ARG:DESCRIPTION').selectOption({ label: 'Domestic customers' });
    await idle();
    await typeInto('?ARC7:AREAID', 'E-PORT');
    await ctl('?TabOtherInfo').click();
    await idle();
    await typeInto('?ARC7:SALESREPID', 'SR01');
    await typeInto('?ARC7:COLLECTORID', 'COL01');
    await ctl('?OK').click();
    await page.waitForSelector('section.window h2:has-text("Customers")');
    await idle();

    step('customers: the new customer is listed and its panel follows it');
    await typeInto('?LOCATOR', 'B001');
    const added = ctl('?LIST').locator('tbody tr', { hasText: 'Browser Bakery' });
    await added.waitFor();
    await added.click();
    await idle();
    await page.waitForFunction(() => {
      const e = document.querySelector('[data-use="?ARC7:City"]');
      return e && e.textContent.includes('Crumbton');
    });
    assert.match(await ctl('?ARS5:Name_').textContent(), /Sam Rivers/);
    assert.match(await ctl('?Loc:CreditStatus').textContent(), /Normal/);
    await ctl('?EXIT').click();
    await page.waitForFunction(() => !document.querySelector('section.window'));
    await logout();
  }

  // ---- collections: a run created, filled and confirmed; a line added and edited in the sheet form ----
  {
    // The demo's cash types are TRADING's: the run is made there, then the accountant goes back.
    const collectionsEntity = (await login('accountant', { entity: 'TRADING' })).entity;
    step('create a collection run for today');
    await page.fill('#menu-filter', 'TCollection');
    await page.click('[data-procedure="TCollection"]');
    await page.waitForSelector('section.window h2:has-text("Collection")');
    await idle();
    await page.fill('#menu-filter', '');
    await ctl('?INSERT').click();
    await page.waitForSelector('section.window h2:has-text("Record Will Be Added")');
    await idle();
    await typeInto('?ARC1:DaysAhead', '3650');
    await typeInto('?ARC1:TrManualRef', 'Browser run');
    await ctl('?OK').click();
    await page.waitForSelector('section.window h2:has-text("Collection")');
    await idle();

    step('fill it with the open instalments');
    const mine = ctl('?LIST').locator('tbody tr', { hasText: 'Browser run' });
    await mine.waitFor();
    await mine.click();
    await idle();
    assert.equal(await ctl('?CollectionRun').isDisabled(), false, 'a new run can be filled');
    await ctl('?CollectionRun').click();
    await idle();
    assert.equal(await page.locator('[role="alertdialog"]').count(), 0, 'the run found instalments');
    assert.equal(await ctl('?Sheet').isDisabled(), false, 'a filled run opens its sheet');

    step('the sheet lists its lines');
    await ctl('?Sheet').click();
    await page.waitForSelector('section.window h2:has-text("Collection Detail")');
    await idle();
    const invoiceNo = (await ctl('?LIST').locator('tbody tr').first().locator('td').nth(3).textContent()).trim();
    assert.ok(invoiceNo.length > 0, 'the sheet shows an invoice');
    await ctl('?EXIT').click();
    await page.waitForSelector('section.window h2:has-text("Collection")');
    await idle();

    step('confirm the run');
    await ctl('?LIST').locator('tbody tr', { hasText: 'Browser run' }).click();
    await idle();
    await ctl('?Confirm').click();
    await idle();
    await ctl('?LIST').locator('tbody tr', { hasText: 'Browser run' }).click();
    await idle();
    assert.equal(await ctl('?Unconfirm').isVisible(), true, 'a confirmed run offers Unconfirm');
    assert.equal(await ctl('?Confirm').isVisible(), false, 'and no Confirm');
    await ctl('?EXIT').click();
    await page.waitForFunction(() => !document.querySelector('section.window'));

    step('add a line in the sheet form and edit it');
    await page.fill('#menu-filter', 'UpdateCollectionSheet');
    await page.click('[data-procedure="UpdateCollectionSheet"]');
    await page.waitForSelector('section.window h2:has-text("Record Will Be Added")');
    await idle();
    await page.fill('#menu-filter', '');
    await ctl('?Insert').click();
    await page.waitForSelector('section.window h2:has-text("Record Will Be Added")');
    await page.locator('section.window [data-use="?ARC14:InvoiceNo"]').waitFor();
    await idle();
    await typeInto('?ARC14:InvoiceNo', invoiceNo);
    await typeInto('?ARC14:SchNo', '1');
    await ctl('?OK').click();
    await idle();
    const added = ctl('?LinesList').locator('tbody tr', { hasText: invoiceNo });
    await added.waitFor();
    await added.click();
    await idle();
    await ctl('?Change').click();
    await page.waitForSelector('section.window h2:has-text("Record Will Be Changed")');
    await idle();
    await ctl('?ARC14:ResultStatus').selectOption({ label: 'Rejected Submission' });
    await idle();
    await ctl('?OK').click();
    await idle();
    await ctl('?LinesList').locator('tbody tr', { hasText: 'Rejected Sub' }).waitFor();
    await ctl('?OK').click();
    await page.waitForFunction(() => !document.querySelector('section.window'));

    step('the confirmed run\'s sheet records a paid line with F11');
    await page.fill('#menu-filter', 'TCollection');
    await page.click('[data-procedure="TCollection"]');
    await page.waitForSelector('section.window h2:has-text("Collection")');
    await idle();
    await page.fill('#menu-filter', '');
    await ctl('?LIST').locator('tbody tr', { hasText: 'Browser run' }).click();
    await idle();
    await ctl('?Sheet').click();
    await page.waitForSelector('section.window h2:has-text("Collection Detail")');
    await idle();
    // A control total the payment fits in.
    await typeInto('?LOC:ControlTotalAmt', '99999999');
    await ctl('?LIST').locator('tbody tr').first().click();
    await idle();
    await ctl('?LOC:ResultStatus').selectOption({ label: 'Paid' });
    await idle();
    assert.equal(await ctl('?LOC:Type').locator('option:checked').textContent(), 'Cash', 'Paid proposes cash');
    await typeInto('?LOC:ListID', 'AR-TR');
    await page.keyboard.press('F11');
    await idle();
    const saveSaid = page.locator('[role="alertdialog"] .modal-text');
    assert.equal(await saveSaid.count(), 0, 'the line saves: ' + ((await saveSaid.count()) ? await saveSaid.first().textContent() : ''));

    step('create the payment from the sheet');
    await ctl('?CreatePayment').click();
    await page.waitForSelector('section.window h2:has-text("Create Payment")');
    await idle();
    const cashTypes = await ctl('?CashType').locator('option').allTextContents();
    const cashType = cashTypes.find((t) => t.trim());
    assert.ok(cashType, 'a cash type is offered: ' + cashTypes.join('|'));
    await ctl('?CashType').selectOption({ label: cashType });
    await idle();
    await ctl('?OK').click();
    const created = page.locator('[role="alertdialog"]');
    await created.waitFor();
    assert.match((await created.locator('.modal-text').textContent()).trim(), /^1 Cash Receive has been created!$/);
    await created.locator('[data-button="Ok"]').click();
    await page.waitForSelector('section.window h2:has-text("Collection Detail")');
    await idle();
    await ctl('?EXIT').click();
    await page.waitForSelector('section.window h2:has-text("Collection")');
    await idle();
    await ctl('?EXIT').click();
    await page.waitForFunction(() => !document.querySelector('section.window'));
    await logout();
    await login('accountant', { entity: collectionsEntity });
    await logout();
  }

  // ---- the period close: the previous period closed from the menu, then reopened ----
  {
    async function answer(title) {
      const box = page.locator('[role="alertdialog"]');
      await box.waitFor();
      assert.equal((await box.locator('.modal-title').textContent()).trim(), title);
      const text = (await box.locator('.modal-text').textContent()).trim();
      await box.locator('[data-button="Ok"]').click();
      await page.waitForFunction(() => !document.querySelector('[role="alertdialog"]'));
      return text;
    }
    step('period close: the accountant works in the previous period and opens the close');
    const current = (await login('accountant', { period: (offered) => String(Number(offered) - 1) })).period;
    const previous = String(Number(current) - 1);
    await page.fill('#menu-filter', 'Close_Prd_ar');
    await page.click('[data-procedure="Close_Prd_ar"]');
    await page.waitForSelector('section.window h2:has-text("AR Closing Accounting Period")');
    await idle();
    await page.fill('#menu-filter', '');
    assert.equal(await ctl('?CLOSE').isDisabled(), false);

    step('period close: "Close" closes the period and the window');
    await ctl('?CLOSE').click();
    assert.equal(await answer('Close Period'), 'Success : Closing Accounting Period ' + previous);
    await page.waitForFunction(() => !document.querySelector('section.window'));

    step('period close: a closed period offers only "Close Permanently"');
    await page.fill('#menu-filter', 'Close_Prd_ar');
    await page.click('[data-procedure="Close_Prd_ar"]');
    await page.waitForSelector('section.window h2:has-text("AR Closing Accounting Period")');
    await idle();
    await page.fill('#menu-filter', '');
    assert.equal(await ctl('?CLOSE').isDisabled(), true);
    assert.equal(await ctl('?PERMANENT').isDisabled(), false);
    await ctl('?CANCELBUTTON').click();
    await page.waitForFunction(() => !document.querySelector('section.window'));

    step('period reopen: the closed period opens again');
    await page.fill('#menu-filter', 'ReopenPeriod_ar');
    await page.click('[data-procedure="ReopenPeriod_ar"]');
    await page.waitForSelector('section.window h2:has-text("AR Reopen Accounting Period")');
    await idle();
    await page.fill('#menu-filter', '');
    assert.equal(await ctl('?OK').isDisabled(), false);
    await ctl('?OK').click();
    assert.equal(await answer('Reopen Period'), 'Success : Re-opening Accounting Period ' + previous);
    await page.waitForFunction(() => !document.querySelector('section.window'));
    await logout();
    // The context is remembered: later logins of the accountant work in the current period again.
    await login('accountant', { period: current });
    await logout();
  }

  // ---- a new call day: processed, a visit's time, an item line and its order ----
  {
    async function answerAny() {
      const box = page.locator('[role="alertdialog"]');
      if (!(await box.count())) return null;
      const text = (await box.locator('.modal-text').textContent()).trim();
      await box.locator('[data-button="Ok"]').click();
      await page.waitForFunction(() => !document.querySelector('[role="alertdialog"]'));
      return text;
    }
    // The call days of the demo are TRADING's: the accountant works there, then back where he was.
    const usual = (await login('accountant', { entity: 'TRADING' })).entity;
    step('calls: a new call day opens from the call list');
    await page.fill('#menu-filter', 'TARSalesRepCall');
    await page.click('[data-procedure="TARSalesRepCall"]');
    await page.waitForSelector('section.window h2:has-text("Call Management Records")');
    await idle();
    await page.fill('#menu-filter', '');
    await ctl('?INSERT').click();
    await page.waitForSelector('section.window [data-use="?Process"]');
    await idle();
    await answerAny();  // today may be off the calendar: the date is then emptied
    // A working day of this month that no call day of the demo has: Monday to Friday, not the 1st, not tomorrow.
    const now = new Date();
    const tomorrow = new Date(now.getFullYear(), now.getMonth(), now.getDate() + 1);
    const last = new Date(now.getFullYear(), now.getMonth() + 1, 0).getDate();
    const days = [];
    for (let d = 2; d <= last; ++d) days.push(d);
    days.sort((a, b) => Math.abs(a - now.getDate()) - Math.abs(b - now.getDate()));
    const day = days.find((d) => {
      const w = new Date(now.getFullYear(), now.getMonth(), d).getDay();
      return w !== 0 && w !== 6 && !(tomorrow.getMonth() === now.getMonth() && d === tomorrow.getDate());
    });
    const pad = (n) => String(n).padStart(2, '0');
    const typed = pad(day) + '-' + pad(now.getMonth() + 1) + '-' + now.getFullYear();
    await typeInto('?ARCH:CallDate', typed);
    assert.equal(await answerAny(), null, 'the day is on the calendar and open');

    step('calls: "Process" lists the visits of the route');
    await ctl('?Process').click();
    await idle();
    const visitRows = ctl('?VisitList').locator('tbody tr');
    await visitRows.first().waitFor();
    assert.ok((await visitRows.count()) >= 4, 'a visit per sub-route');
    assert.equal(await ctl('?Process').isDisabled(), true);

    step('calls: the quick update gives the first visit a time and moves on');
    const first = ctl('?VisitList').locator('tbody tr', { hasText: 'C001' }).first();
    await first.click();
    await idle();
    await typeInto('?Loc:CallTime', '10:30');
    await ctl('?SaveNext').click();
    await idle();
    await page.waitForFunction(() => {
      const r = [...document.querySelectorAll('[data-use="?VisitList"] tbody tr')].find((t) => t.textContent.includes('C001'));
      return r && r.textContent.includes('10:30');
    });
    step('calls: an item line for the visit');
    await ctl('?VisitList').locator('tbody tr', { hasText: 'C001' }).first().click();
    await idle();
    await ctl('?InsertItem').click();
    await page.waitForSelector('section.window h2:has-text("Update Records")');
    await idle();
    await ctl('?ARCDI:TOPID').selectOption({ label: 'NET30' });
    await idle();
    await typeInto('?ARCDI:ItemID', 'ITM-1001');
    await typeInto('?ARCDI:QT', '3');
    assert.notEqual((await ctl('?ARCDI:UnitPrice').locator('input').inputValue()).trim(), '0.00');
    await ctl('?OK').click();
    await page.waitForSelector('section.window [data-use="?ItemList"]');
    await idle();
    await ctl('?ItemList').locator('tbody tr', { hasText: 'ITM-1001' }).waitFor();

    step('calls: "Create Order" makes the visit\'s sales order');
    await ctl('?CreateOrder').click();
    await page.waitForSelector('section.window h2:has-text("Create SO")');
    await idle();
    await ctl('?OK').click();
    await page.waitForSelector('section.window [data-use="?ItemList"]');
    await idle();
    assert.equal(await answerAny(), null);
    await ctl('?OK').click();
    await page.waitForSelector('section.window [data-use="?LIST"]');
    await idle();
    await ctl('?EXIT').click();
    await page.waitForFunction(() => !document.querySelector('section.window'));
    await logout();
    await login('accountant', { entity: usual });
    await logout();
  }

  // ---- the advance rounding write-off: its settings stored from the menu, then run ----
  {
    async function answerTitled(title) {
      const box = page.locator('[role="alertdialog"]');
      await box.waitFor();
      assert.equal((await box.locator('.modal-title').textContent()).trim(), title);
      const text = (await box.locator('.modal-text').textContent()).trim();
      await box.locator('[data-button="Ok"]').click();
      await page.waitForFunction(() => !document.querySelector('[role="alertdialog"]'));
      return text;
    }
    // The demo's advances are TRADING's.
    const usualEntity = (await login('accountant', { entity: 'TRADING' })).entity;
    step('advance write-off: the settings are stored from the menu');
    await page.fill('#menu-filter', 'AR_WriteOffAdvDef');
    await page.click('[data-procedure="AR_WriteOffAdvDef"]');
    await page.waitForSelector('section.window h2:has-text("Set Write Off AR Advance Rounding")');
    await idle();
    await page.fill('#menu-filter', '');
    await typeInto('?ITEMID', 'SRV-WOFF');
    assert.equal((await ctl('?ITEMDESC').textContent()).trim(), 'Advance rounding write-off');
    await ctl('?OKBUTTON').click();
    await page.waitForFunction(() => !document.querySelector('section.window'));

    step('advance write-off: the run writes off the demo advance\'s remainder');
    await page.fill('#menu-filter', 'AR_WriteOffAdv');
    await page.click('[data-procedure="AR_WriteOffAdv"]');
    await page.waitForSelector('section.window h2:has-text("Write Off AR Advance Rounding")');
    await idle();
    await page.fill('#menu-filter', '');
    await ctl('?OKBUTTON').click();
    assert.match(await answerTitled('Write-off AR Advance Rounding'),
      /^[1-9][0-9]* transaction\(s\) AR Sales Invoices created successfully\.$/);
    await page.waitForFunction(() => !document.querySelector('section.window'));
    await logout();
    // Later logins of the accountant work where he was.
    await login('accountant', { entity: usualEntity });
    await logout();
  }

  // ---- payments: one entered, allocated to an invoice, approved and posted ----
  {
    const answerAll = async () => {
      const said = [];
      const box = page.locator('[role="alertdialog"]');
      while (await box.count()) {
        said.push((await box.locator('.modal-text').textContent()).trim());
        await box.locator('[data-button="Ok"], [data-button="Yes"]').first().click();
        await idle();
      }
      return said;
    };
    // The demo's payments are TRADING's: the accountant works there, then back where he was.
    const usual = (await login('accountant', { entity: 'TRADING' })).entity;
    step('payments: the customer groups the accountant works with');
    await page.fill('#menu-filter', 'ARSetDefault');
    await page.click('[data-procedure="ARSetDefault"]');
    await page.waitForSelector('section.window h2:has-text("AR Set Default")');
    await idle();
    await page.fill('#menu-filter', '');
    await typeInto('?Glo:FromCustGroup', '0');
    await typeInto('?Glo:ToCustGroup', '999');
    await ctl('?OK').click();
    await page.waitForFunction(() => !document.querySelector('section.window'));

    step('payments: open the payment list from the menu');
    await page.fill('#menu-filter', 'TARPayment');
    await page.click('[data-procedure="TARPayment"]');
    await page.waitForSelector('section.window h2:has-text("AR Payment")');
    await idle();
    await page.fill('#menu-filter', '');

    step('payments: enter a payment');
    await newCounterPayment('C002');
    await typeInto('?RPT:TrManualRef', 'Browser payment');
    await typeInto('?RPT:Taxable', '10');
    await answerAll();

    step('payments: allocate it through "Invoice to Pay..." and the picker');
    await ctl('?InvoiceToPay').click();
    await page.waitForSelector('section.window h2:has-text("Invoice to Pay")');
    await idle();
    await ctl('?LookupSchedule').click();
    await page.waitForSelector('section.window h2:has-text("Browse Invoice to Pay Records...")');
    await idle();
    await ctl('?LIST').locator('tbody tr').first().click();
    await idle();
    await ctl('?SELECT').click();
    await page.waitForSelector('section.window [data-use="?Save"]');
    await idle();
    assert.equal(await ctl('?LOC:TrNo').textContent().then((t) => t.trim()).then((t) => t.length > 0), true, 'the picked invoice is shown');
    await ctl('?Save').click();
    await idle();
    assert.equal((await ctl('?LOC:Disc').textContent()).trim(), '0.00', 'nothing left to allocate');
    await ctl('?EXIT').click();
    await page.waitForSelector('section.window [data-use="?RPT:CustID"]');
    await idle();
    await ctl('?OK').click();
    await page.waitForSelector('section.window h2:has-text("AR Payment")');
    await idle();
    await answerAll();

    step('payments: approve it from the list');
    const mine = () => ctl('?LIST').locator('tbody tr', { hasText: 'Browser payment' });
    await mine().waitFor();
    // The list keeps the new payment highlighted: Approve acts on it without a click.
    await ctl('?Approve').click();
    await idle();
    assert.deepEqual(await answerAll(), [], 'the approval asks nothing');
    await mine().locator('td').nth(3).locator('.row-icon').waitFor();
    assert.equal(await ctl('?Post').isDisabled(), false, 'an approved payment can be posted');

    step('payments: post it');
    await ctl('?Post').click();
    await page.waitForSelector('section.window h2:has-text("Determine G/L Batch ID")');
    await idle();
    await ctl('?LOC:BatchID').selectOption({ label: 'AR Daily Postings' });
    await idle();
    await ctl('?OK').click();
    await idle();
    assert.deepEqual(await answerAll(), [], 'the posting refuses nothing');
    await page.waitForSelector('section.window h2:has-text("AR Payment")');
    await idle();
    await mine().locator('td').nth(1).locator('.row-icon').waitFor();
    step('payments: a right click on Print prints the kind from the row as one document');
    const printsBefore = await page.locator('.print-entry').count();
    await ctl('?Print').click({ button: 'right' });
    await page.waitForSelector('section.window h2:has-text("AR Batch Print1 Payment")');
    await idle();
    await ctl('?OKBUTTON').click();
    await page.waitForSelector('section.window h2:has-text("AR Payment")');
    await idle();
    const batchSaid = await answerAll();
    await page.waitForFunction((n) => document.querySelectorAll('.print-entry').length === n + 1, printsBefore);
    assert.match(await page.locator('.print-entry').last().textContent(), /AR Batch Print1 Payment/, batchSaid.join(' '));
    // The direct print shows at once; its one PDF is served, then Esc closes it.
    const batchId = await shownPrint('AR Batch Print1 Payment');
    assert.equal((await get('/api/pdf/' + batchId)).status(), 200);
    await page.locator('.preview .preview-title').click();
    await page.keyboard.press('Escape');
    await page.waitForFunction(() => !document.querySelector('.preview'));
    await ctl('?EXIT').click();
    await page.waitForFunction(() => !document.querySelector('section.window'));
    await logout();
    await login('accountant', { entity: usual });
    await logout();
  }

  // ---- inquiries: a customer's statement from "Customer Inquiries" ----
  {
    await login('accountant');
    step('inquiries: pick a customer and open its statement');
    await page.fill('#menu-filter', 'SelectCustomerTSales');
    await page.click('[data-procedure="SelectCustomerTSales"]');
    await page.waitForSelector('section.window h2:has-text("Select Customer")');
    await idle();
    await page.fill('#menu-filter', '');
    const first = ctl('?LIST').locator('tbody tr').first();
    await first.waitFor();
    const custId = (await first.locator('td').first().textContent()).trim();
    await first.click();
    await idle();
    await ctl('?CustStatement').click();
    await page.waitForSelector('section.window h2:has-text("Customer statement")');
    await idle();
    assert.equal((await ctl('?ARC7:CustID').textContent()).trim(), custId, 'the statement shows the picked customer');
    await ctl('?EXIT').click();
    await page.waitForSelector('section.window h2:has-text("Select Customer")');
    await idle();
    await ctl('?EXIT').click();
    await page.waitForFunction(() => !document.querySelector('section.window'));
    await logout();
  }

  // ---- debit adjustments: one entered, scheduled, approved and posted; an approved one unposted and posted ----
  {
    async function openList() {
      await page.fill('#menu-filter', 'TARDebitNote');
      await page.click('[data-procedure="TARDebitNote"]');
      await page.waitForSelector('section.window h2:has-text("AR Debit Adjusment")');
      await idle();
      await page.fill('#menu-filter', '');
    }
    step('debit adjustments: open "AR Debit Adjusment" from the menu');
    // The demo's debit-adjustment types are TRADING's.
    await login('accountant', { entity: 'TRADING' });
    await openList();

    step('debit adjustments: enter one with its contra account and a full schedule');
    await ctl('?INSERT').click();
    await page.waitForSelector('section.window [data-use="?RPT:TAXABLE"]');
    await ctl('?TrTypeStr').selectOption({ label: 'Debit Note' });
    assert.deepEqual(await answerAll(), []);
    await ctl('?RPT:TAXCALC').selectOption({ label: 'No-tax calculation' });
    await idle();
    await typeInto('?RPT:CUSTID', 'C001');
    await typeInto('?LOC:Code', 'TR-6400');
    await typeInto('?RPT:TAXABLE', '125');
    assert.equal((await ctl('?RPT:NETAMT').locator('input').inputValue()).trim(), '125.00');
    await scheduleInFull('125', '?RPT:TAXABLE');
    await win().locator('.sheet-tab', { hasText: 'Extra Fields' }).click();
    await idle();
    // The demo assigns its extra fields to sales invoices only: a debit adjustment shows and asks none.
    for (const use of ['?RPT:STRING1', '?RPT:STRING2', '?RPT:STRING3'])
      assert.equal(await ctl(use).locator('input').isVisible(), false, `${use} is not the debit adjustments'`);
    await ctl('?OK').click();
    await page.waitForSelector('section.window h2:has-text("AR Debit Adjusment")');
    assert.deepEqual(await answerAll(), [], 'the save asks nothing');
    const entered = ctl('?LIST').locator('tbody tr', { hasText: /DN\d{5}/ }).first();
    await entered.waitFor();

    step('debit adjustments: approve it from the list');
    await entered.click();
    await idle();
    assert.equal(await ctl('?POST').isDisabled(), true, 'not approved, not posted');
    await ctl('?APPROVE').click();
    assert.deepEqual(await answerAll(), [], 'scheduled in full, the approval asks nothing');
    // The demo's set is completed by the demo's own approver, the accountant.
    await postButtonReads('Post', { enabled: true });
    assert.equal(await ctl('?VOID').isDisabled(), true, 'an approved document is not voided');

    step('debit adjustments: post the one entered');
    await ctl('?POST').click();
    assert.deepEqual(await answerAll(), []);
    await postToDailyBatch('AR Debit Adjusment');
    await postButtonReads('Unpost');

    // Only fully approved documents post: the demo's approved and posted one is unposted, then posted again.
    step('debit adjustments: an approved one unposts and posts again; the button follows');
    const approved = ctl('?LIST').locator('tbody tr', { hasText: 'DN-DEMO-0004' }).first();
    await approved.click();
    await idle();
    const postText = () => ctl('?POST').textContent().then((t) => t.trim());
    assert.equal(await postText(), 'Unpost');
    for (const after of ['Post', 'Unpost']) {
      await ctl('?POST').click();
      assert.deepEqual(await answerAll(), []);
      if (after === 'Unpost') {
        await postToDailyBatch('AR Debit Adjusment');
      }
      await postButtonReads(after);
      assert.equal(await ctl('?POST').isDisabled(), false);
    }
    await ctl('?EXIT').click();
    await page.waitForFunction(() => !document.querySelector('section.window'));
    await logout();
  }

  // ---- credit adjustments: one entered, allocated and approved; an approved one unposted and posted ----
  {
    step('credit adjustments: open "AR Credit Adjusment" from the menu');
    await login('accountant', { entity: 'TRADING' });
    await page.fill('#menu-filter', 'TARCreditNote');
    await page.click('[data-procedure="TARCreditNote"]');
    await page.waitForSelector('section.window h2:has-text("AR Credit Adjusment")');
    await idle();
    await page.fill('#menu-filter', '');

    step('credit adjustments: enter one with its contra account');
    await ctl('?INSERT').click();
    await page.waitForSelector('section.window [data-use="?RPT:TAXABLE"]');
    await ctl('?TrTypeStr').selectOption({ label: 'Credit Note' });
    assert.deepEqual(await answerAll(), []);
    await typeInto('?RPT:CUSTID', 'C001');
    await typeInto('?LOC:Code', 'TR-6400');
    await typeInto('?RPT:TAXABLE', '5');
    await typeInto('?RPT:TRMANUALREF', 'Browser credit');
    assert.equal(await ctl('?INVOICETOPAY').isDisabled(), false, 'ready to allocate');

    step('credit adjustments: allocate it through "Invoice to Pay..."');
    await ctl('?INVOICETOPAY').click();
    await page.waitForSelector('section.window h2:has-text("Invoice to Pay")');
    await idle();
    await ctl('?LookupSchedule').click();
    await page.waitForSelector('section.window h2:has-text("Browse Invoice to Pay Records...")');
    await idle();
    // The demo's invoice that nothing has paid yet.
    await ctl('?LIST').locator('tbody tr', { hasText: 'SI-OPEN-0100' }).first().click();
    await idle();
    await ctl('?SELECT').click();
    await page.waitForSelector('section.window [data-use="?Save"]');
    await idle();
    await ctl('?Save').click();
    await idle();
    assert.equal((await ctl('?LOC:Disc').textContent()).trim(), '0.00', 'nothing left to allocate');
    await ctl('?EXIT').click();
    await page.waitForSelector('section.window [data-use="?RPT:TAXABLE"]');
    await idle();
    assert.equal(await ctl('?RPT:CUSTID').locator('input').isDisabled(), true, 'an allocated credit keeps its customer');
    await win().locator('.sheet-tab', { hasText: 'Extra Fields' }).click();
    await idle();
    // The demo assigns its extra fields to sales invoices only: a credit adjustment shows and asks none.
    for (const use of ['?RPT:STRING1', '?RPT:STRING2', '?RPT:STRING3'])
      assert.equal(await ctl(use).locator('input').isVisible(), false, `${use} is not the credit adjustments'`);
    await ctl('?OK').click();
    assert.deepEqual(await answerAll(), [], 'the save asks nothing');
    await page.waitForSelector('section.window h2:has-text("AR Credit Adjusment")');
    const entered = ctl('?LIST').locator('tbody tr', { hasText: 'Browser credit' }).first();
    await entered.waitFor();

    step('credit adjustments: approve it from the list');
    await entered.click();
    await idle();
    await ctl('?APPROVE').click();
    assert.deepEqual(await answerAll(), [], 'allocated in full, the approval asks nothing');
    await page.waitForFunction(() => document.querySelector('[data-use="?APPROVE"]')?.disabled);

    step('credit adjustments: an approved one unposts and posts again');
    const posted = ctl('?LIST').locator('tbody tr', { hasText: 'CN-DEMO-0006' }).first();
    await posted.click();
    await idle();
    const postText = () => ctl('?POST').textContent().then((t) => t.trim());
    assert.equal(await postText(), 'Unpost');
    for (const after of ['Post', 'Unpost']) {
      await ctl('?POST').click();
      assert.deepEqual(await answerAll(), []);
      if (after === 'Unpost') {
        await postToDailyBatch('AR Credit Adjusment');
      }
      await postButtonReads(after);
    }
    await ctl('?EXIT').click();
    await page.waitForFunction(() => !document.querySelector('section.window'));
    await logout();
  }

  // ---- a credit adjustment for an open invoice, from the menu ----
  {
    step('credit adjustment: create one for an invoice open at 4 %');
    await login('accountant', { entity: 'TRADING' });
    await page.fill('#menu-filter', 'Pre_CreateARCRAdj');
    await page.click('[data-procedure="Pre_CreateARCRAdj"]');
    await page.waitForSelector('section.window h2:has-text("Process Create AR Credit Adjustment")');
    await idle();
    await page.fill('#menu-filter', '');
    assert.equal(await page.locator('[role="alertdialog"]').count(), 0, 'the defaults are valid');
    await typeInto('?LOC:CUSTID', 'C001');
    await typeInto('?LOC:INVNO', 'SI-OPEN-0004');
    assert.equal((await ctl('?OSPct').textContent()).trim(), '(4.0000%)');
    await ctl('?Process').click();
    await idle();
    const box = page.locator('[role="alertdialog"]');
    const said = (await box.locator('.modal-text').textContent()).trim();
    assert.match(said, /^AR Credit Adjustment No CN\d+ created successfully\.$/);
    const number = said.match(/No (CN\d+) /)[1];
    await box.locator('[data-button="Ok"]').click();
    await page.waitForFunction(() => !document.querySelector('section.window'));

    step('credit adjustment: the new one is listed with its number');
    await page.fill('#menu-filter', 'TARCreditNote');
    await page.click('[data-procedure="TARCreditNote"]');
    await page.waitForSelector('section.window h2:has-text("AR Credit Adjusment")');
    await idle();
    await page.fill('#menu-filter', '');
    await ctl('?SORTLIST').selectOption({ label: 'No' });
    await idle();
    await ctl('?SORTBUTTON').click();
    await idle();
    await typeInto('?LOCATOR', number);
    await ctl('?LIST').locator('tbody tr', { hasText: number }).first().waitFor();
    await ctl('?EXIT').click();
    await page.waitForFunction(() => !document.querySelector('section.window'));
    await logout();
  }

  // ---- tax process: the tax-to customer's invoices numbered from the menu ----
  {
    async function answerAll() {
      const seen = [];
      for (;;) {
        await idle();
        const box = page.locator('[role="alertdialog"]');
        if (!(await box.count())) return seen;
        seen.push((await box.locator('.modal-text').textContent()).trim());
        await box.locator('[data-button="Ok"]').click();
        await page.waitForFunction((n) => document.querySelectorAll('[role="alertdialog"]').length < n, 1);
      }
    }
    step('tax process: open "Tax Process" from the menu');
    await login('accountant');
    await page.fill('#menu-filter', 'Pre_TaxtoProcess');
    await page.click('[data-procedure="Pre_TaxtoProcess"]');
    await page.waitForSelector('section.window h2:has-text("Tax Process")');
    await idle();
    await page.fill('#menu-filter', '');

    step('tax process: the demo tax-to customer\'s invoices into a session, numbered by Create Tax');
    await typeInto('?GLO:CUST1', 'C005');
    await typeInto('?GLO:CUST2', 'C005');
    await typeInto('?LOC:No1', 'DSI-T1303');
    await typeInto('?LOC:No2', 'DSI-T1304');
    await ctl('?OK').click();
    await page.waitForSelector('section.window h2:has-text("Tax To Process")');
    await idle();
    await ctl('?LIST').locator('tbody tr', { hasText: 'DSI-T1304' }).waitFor();
    await ctl('?CreateTax').click();
    assert.deepEqual(await answerAll(), ['2 Tax invoice(s) created successfully']);
    await page.waitForSelector('section.window h2:has-text("Tax Process")');
    await idle();
    assert.equal((await ctl('?Cancel').textContent()).trim(), 'Close');
    assert.equal(await ctl('?OK').isDisabled(), true, 'one run per opening');
    await ctl('?Cancel').click();
    await page.waitForFunction(() => !document.querySelector('section.window'));
    await logout();
  }

  // ---- sales returns: the demo's entered return approved and posted from its list ----
  {
    step('sales returns: open "AR Sales Return" from the menu');
    await login('accountant', { entity: 'TRADING' });
    await page.fill('#menu-filter', 'TSalesInvoiceReturn');
    await page.click('[data-procedure="TSalesInvoiceReturn"]');
    await page.waitForSelector('section.window h2:has-text("AR Sales Return")');
    await idle();
    await page.fill('#menu-filter', '');

    step('sales returns: approve the entered demo return');
    const entered = ctl('?LIST').locator('tbody tr', { hasText: 'SR-DEMO-0001' }).first();
    await entered.click();
    await idle();
    assert.equal(await ctl('?POST').isDisabled(), true, 'not approved, not posted');
    await ctl('?APPROVE').click();
    assert.deepEqual(await answerAll(), [], 'the approval asks nothing');
    await page.waitForFunction(() => document.querySelector('[data-use="?APPROVE"]')?.disabled);

    step('sales returns: post it; its inventory return is posted');
    await page.waitForFunction(() => document.querySelector('[data-use="?POST"]')?.disabled === false);
    await ctl('?POST').click();
    assert.deepEqual(await answerAll(), []);
    await postToDailyBatch('AR Sales Return');
    await postButtonReads('Unpost');

    step('sales returns: the return "AR Post to GL" posted unposts; posting again waits for its inventory return');
    await ctl('?LIST').locator('tbody tr', { hasText: 'SR-DEMO-0004' }).first().click();
    await idle();
    await postButtonReads('Unpost');
    await ctl('?POST').click();
    assert.deepEqual(await answerAll(), []);
    await postButtonReads('Post');
    await ctl('?POST').click();
    assert.deepEqual(await answerAll(), ['IN Sales Return must be posted first']);
    await page.waitForSelector('section.window h2:has-text("AR Sales Return")');
    assert.equal((await ctl('?POST').textContent()).trim(), 'Post');

    step('sales returns: the demo return with unposted tax adjustments has them deleted');
    // The demo's returns of today stand last in date order: End brings them into view.
    await ctl('?LIST').locator('tbody tr', { hasText: 'SR-DEMO-0004' }).first().click();
    await idle();
    await page.keyboard.press('End');
    await idle();
    await ctl('?LIST').locator('tbody tr', { hasText: 'SR-DEMO-0008' }).first().click();
    await idle();
    await ctl('?CHANGE').click();
    await page.waitForSelector('section.window h2:has-text("Record Will Be Changed")');
    assert.deepEqual(await answerAll(), []);
    await win().locator('.sheet-tab', { hasText: 'Tax' }).click();
    await idle();
    assert.equal(await ctl('?DELTAXADJ').isDisabled(), false);
    await ctl('?DELTAXADJ').click();
    assert.deepEqual(await answerAll(), []);
    await page.waitForFunction(() => document.querySelector('[data-use="?DELTAXADJ"]')?.disabled);
    await ctl('?OK').click();
    assert.deepEqual(await answerAll(), []);
    await page.waitForSelector('section.window h2:has-text("AR Sales Return")');
    await idle();

    await ctl('?EXIT').click();
    await page.waitForFunction(() => !document.querySelector('section.window'));
    await logout();
  }

  // ---- invoicing from shipments: a customer's shipments processed, two ticked and invoiced ----
  {
    step('shipment invoicing: open "Invoicing Process" from the menu');
    await login('accountant', { entity: 'TRADING' });
    await page.fill('#menu-filter', 'Pre_InvoicetoProcess');
    await page.click('[data-procedure="Pre_InvoicetoProcess"]');
    await page.waitForSelector('section.window h2:has-text("Invoicing Process")');
    assert.deepEqual(await answerAll(), [], 'today lies in the period');
    await page.fill('#menu-filter', '');

    step('shipment invoicing: the demo customer\'s shipments into the run');
    await typeInto('?LOC:CUSTBILLTO', 'C001');
    assert.equal(await ctl('?LOC:CUSTTAXTO').locator('input').inputValue(), 'C001', 'a customer of the login\'s groups');
    await ctl('?LOC:INVTYPEDESC').selectOption({ label: 'Sales Invoice' });
    assert.deepEqual(await answerAll(), [], 'the type has its rate');
    for (const use of ['?LOC:SHPTYPE1', '?LOC:SHPTYPE2']) {
      await ctl(use).selectOption({ label: 'SHP' });
      await idle();
    }
    await ctl('?Process').click();
    assert.deepEqual(await answerAll(), []);
    await ctl('?LIST').locator('tbody tr', { hasText: 'SHP-INV-0002' }).waitFor();

    step('shipment invoicing: tick two and create their invoices');
    for (const no of ['SHP-INV-0001', 'SHP-INV-0002']) {
      await ctl('?LIST').locator('tbody tr', { hasText: no }).first().dblclick();
      await idle();
    }
    assert.equal((await ctl('?LOC:TOTINV').textContent()).trim(), '2');
    await ctl('?CreateInvoice').click();
    assert.deepEqual(await answerAll(), ['2 invoice(s) created successfully.']);

    step('shipment invoicing: the invoices stand in the invoice list');
    // Nothing ticked is left: the window has closed with its run.
    await page.waitForFunction(() => !document.querySelector('section.window'));
    await page.fill('#menu-filter', 'TARInvoice');
    await page.click('[data-procedure="TARInvoice"]');
    await page.waitForSelector('section.window h2:has-text("AR Sales Invoice")');
    await idle();
    await page.fill('#menu-filter', '');
    await ctl('?SORTLIST').selectOption({ label: 'Manual Ref.' });
    await idle();
    await ctl('?SORTBUTTON').click();
    await idle();
    await typeInto('?LOCATOR', 'DO SHP-INV-0001');
    for (const no of ['SHP-INV-0001', 'SHP-INV-0002'])
      await ctl('?LIST').locator('tbody tr', { hasText: 'DO ' + no }).first().waitFor();
    await ctl('?EXIT').click();
    await page.waitForFunction(() => !document.querySelector('section.window'));
    await logout();
  }

  // ---- opening-balance invoices: one added in the opening-balance period, scheduled, approved and printed ----
  {
    step('opening invoices: open "Outstanding AR Invoices" in the opening-balance period');
    const before = await login('accountant', { entity: 'TRADING', period: '1' });
    await page.fill('#menu-filter', 'TSales');
    await page.click('[data-procedure="TSales"]');
    await page.waitForSelector('section.window h2:has-text("Outstanding AR Invoices")');
    await idle();
    await page.fill('#menu-filter', '');
    await ctl('?LIST').locator('tbody tr', { hasText: 'OB-0005' }).waitFor();

    step('opening invoices: add one with its typed totals');
    await ctl('?INSERT').click();
    await page.waitForSelector('section.window [data-use="?RPT:TAXABLE"]');
    // Today lies outside the opening-balance period: the date is refused at once.
    const refused = await answerAll();
    assert.equal(refused.length, 1);
    assert.match(refused[0], /^Transaction Date must be between /);
    const year = new Date().getFullYear() - 1;
    await typeInto('?RPT:TRDATE', `12-01-${year}`);
    assert.deepEqual(await answerAll(), []);
    await ctl('?TRTYPESTR').selectOption({ label: 'Opening Balance Invoice' });
    assert.deepEqual(await answerAll(), []);
    await typeInto('?RPT:TRNO', 'OB-BROWSER-1');
    await typeInto('?RPT:CUSTID', 'C001');
    assert.equal(await ctl('?RPT:CURRENCYID').evaluate((e) => e.options[e.selectedIndex]?.text.trim()), 'USD',
      'the currency comes with the customer');
    await typeInto('?RPT:TAXABLE', '300');
    assert.equal((await ctl('?RPT:NETAMT').locator('input').inputValue()).trim(), '300.0000');
    await ctl('?OK').click();
    await page.waitForSelector('section.window h2:has-text("Outstanding AR Invoices")');
    assert.deepEqual(await answerAll(), [], 'the save asks nothing');
    const added = ctl('?LIST').locator('tbody tr', { hasText: 'OB-BROWSER-1' }).first();
    await added.waitFor();

    step('opening invoices: schedule it in full from its form');
    await added.click();
    await idle();
    await ctl('?CHANGE').click();
    await page.waitForSelector('section.window [data-use="?PAYMENTSCHEDULE"]');
    await idle();
    await scheduleInFull('300', '?PAYMENTSCHEDULE');
    await ctl('?OK').click();
    await page.waitForSelector('section.window h2:has-text("Outstanding AR Invoices")');
    assert.deepEqual(await answerAll(), []);

    step('opening invoices: approve it from the list');
    await added.click();
    await idle();
    await page.waitForFunction(() => document.querySelector('[data-use="?APPROVE"]')?.disabled === false);
    await ctl('?APPROVE').click();
    assert.deepEqual(await answerAll(), [], 'scheduled in full, the approval asks nothing');
    await page.waitForFunction(() => document.querySelector('[data-use="?APPROVE"]')?.disabled);

    step('opening invoices: print it; then only a reprint is offered');
    await ctl('?PRINT').click();
    const invoiceId = await shownPrint('AR Sales Invoice');
    assert.equal((await get('/api/pdf/' + invoiceId)).status(), 200);
    await page.locator('.preview .preview-title').click();
    await page.keyboard.press('Escape');
    await page.waitForFunction(() => !document.querySelector('.preview'));
    await page.waitForFunction(() => document.querySelector('[data-use="?PRINT"]')?.disabled
      && document.querySelector('[data-use="?REPRINT"]')?.disabled === false);
    await ctl('?EXIT').click();
    await page.waitForFunction(() => !document.querySelector('section.window'));
    await logout();
    // The login remembers its period: give it back the one it had, for the blocks after this.
    await login('accountant', before);
    await logout();
  }

  // ---- batch tax numbering: this month's demo invoices numbered from the invoice list ----
  {
    step('batch tax numbering: open "AR Sales Invoice" and press "Batch Tax Inv"');
    await login('accountant', { site: 'SOUTH', entity: 'DISTRIB' });
    await page.fill('#menu-filter', 'TARInvoice');
    await page.click('[data-procedure="TARInvoice"]');
    await page.waitForSelector('section.window h2:has-text("AR Sales Invoice")');
    await idle();
    await page.fill('#menu-filter', '');
    await ctl('?CREATEBATCHTAXINV').click();
    await page.waitForSelector('section.window h2:has-text("Batch Tax Invoice No")');
    await idle();

    step('batch tax numbering: the tax-to customer\'s invoices ticked and numbered at today\'s tax date');
    await typeInto('?LOC:CUSTTAXTO', 'C005');
    await ctl('?Process').click();
    await idle();
    await ctl('?LIST').locator('tbody tr', { hasText: 'DSI-B0002' }).waitFor();
    await ctl('?SelectAll').click();
    await idle();
    const now = new Date();
    const today = [now.getDate(), now.getMonth() + 1].map((n) => String(n).padStart(2, '0')).join('-') + '-' + now.getFullYear();
    await typeInto('?LOC:TAXINVOICEDATE', today);
    await ctl('?SaveTaxInvoiceNo').click();
    const said = await answerAll();
    assert.ok(said.length >= 1 && /^Tax Invoice No = \d{3}\.[\d.-]{8,}$/.test(said[0]), said.join(' / '));

    step('batch tax numbering: the window closes and the list shows both numbers');
    await page.waitForSelector('section.window h2:has-text("AR Sales Invoice")');
    await idle();
    for (const no of ['DSI-B0001', 'DSI-B0002']) {
      const row = ctl('?LIST').locator('tbody tr', { hasText: no }).first();
      await row.waitFor();
      const shownRow = await row.textContent();
      assert.match(shownRow, /\d{3}\.[\d.-]{8,}/, no + ' shows its tax number: ' + shownRow);
    }
    await ctl('?EXIT').click();
    await page.waitForFunction(() => !document.querySelector('section.window'));
    await logout();
  }

  // ---- tax invoice print: a numbered euro demo invoice previewed from the menu ----
  {
    step('tax invoice print: open "Print Tax Invoice" from the menu');
    await login('accountant', { site: 'HQ', entity: 'TRADING' });
    await page.fill('#menu-filter', 'TTaxReport');
    await page.click('[data-procedure="TTaxReport"]');
    await page.waitForSelector('section.window h2:has-text("Print Tax Invoice")');
    await idle();
    await page.fill('#menu-filter', '');

    step('tax invoice print: preview the simple tax invoice of the demo euro invoice');
    await ctl('?LIST').locator('tbody tr', { hasText: 'TXA-EUR-0001' }).first().click();
    await idle();
    assert.equal(await ctl('?PrintStd').isDisabled(), true, 'not a standard numbered invoice');
    await ctl('?PrintSimple').click();
    const taxId = await shownPrint('Simple Tax Invoice');
    const taxPdf = await get('/api/pdf/' + taxId);
    assert.equal(taxPdf.status(), 200);
    assert.equal((await taxPdf.body()).subarray(0, 4).toString(), '%PDF');
    await page.locator('.preview .preview-title').click();
    await page.keyboard.press('Escape');
    assert.equal(await page.locator('.preview').count(), 0);
    await ctl('?EXIT').click();
    await page.waitForFunction(() => !document.querySelector('section.window'));
    await logout();
  }

  // ---- sales invoices: one entered with a trailer line and its schedule, approved, posted and previewed ----
  {
    step('sales invoices: open "AR Sales Invoice" in the current period');
    // The demo's periods are months from January of last year: this month's is 13 + its index.
    await login('accountant', { site: 'HQ', entity: 'TRADING', period: String(13 + new Date().getMonth()) });
    await page.fill('#menu-filter', 'TARInvoice');
    await page.click('[data-procedure="TARInvoice"]');
    await page.waitForSelector('section.window h2:has-text("AR Sales Invoice")');
    await idle();
    await page.fill('#menu-filter', '');

    step('sales invoices: enter one of the single-approver type with a trailer line');
    await ctl('?INSERT').click();
    await page.waitForSelector('section.window [data-use="?PAYMENTSCHEDULE"]');
    assert.deepEqual(await answerAll(), []);
    await ctl('?LOC:TRTYPE').selectOption({ label: 'Counter Sales Invoice' });
    assert.deepEqual(await answerAll(), []);
    await typeInto('?RPT:CUSTID', 'C001');
    assert.deepEqual(await answerAll(), []);
    await typeInto('?RPT:TRMANUALREF', 'BROWSER-SI-1');
    await page.waitForFunction(() => document.querySelector('[data-use="?INSERT"]')?.disabled === false);
    await ctl('?INSERT').click();
    assert.deepEqual(await answerAll(), [], 'the line form opens');
    await page.waitForSelector('section.window [data-use="?RPT4:LineType"]');
    await idle();
    assert.equal(await ctl('?RPT4:LineType').evaluate((e) => e.options[e.selectedIndex]?.text.trim()), 'Trailer',
      'a line typed in is a trailer line');
    await typeInto('?RPT4:ItemID', 'SRV-DELIVERY');
    assert.deepEqual(await answerAll(), []);
    await typeInto('?RPT4:QT', '1');
    assert.deepEqual(await answerAll(), []);
    await typeInto('?RPT4:UnitPrice', '200');
    assert.deepEqual(await answerAll(), []);
    // The demo's lines carry a batch from its code list.
    await win().locator('.sheet-tab', { hasText: 'Extra Fields' }).click();
    await idle();
    await typeInto('?RPT4:String1', 'B-0101');
    assert.deepEqual(await answerAll(), []);
    await ctl('?OK').click();
    await idle();
    assert.deepEqual(await answerAll(), [], 'the line is taken');
    // A refused OK keeps the line form on the tab of the field it wants.
    const focus = await page.evaluate(() => document.activeElement?.closest('[data-use]')?.dataset.use);
    assert.equal(await page.locator('section.window h2').last().textContent().then((t) => t.replace('×', '').trim()),
      'Invoice - Record Will Be Added', 'the line form closes; focus ' + focus);
    await page.waitForSelector('section.window [data-use="?PAYMENTSCHEDULE"]');
    await ctl('?LIST').locator('tbody tr', { hasText: 'SRV-DELIVERY' }).first().waitFor();
    const net = (await ctl('?RPT:NETAMT').textContent()).trim().replace(/,/g, '');
    assert.ok(Number(net) > 0, 'net amount ' + net);

    step('sales invoices: schedule it in full and save');
    await scheduleInFull(net, '?PAYMENTSCHEDULE');
    await win().locator('.sheet-tab', { hasText: 'Extra Fields' }).click();
    await idle();
    await typeInto('?RPT:STRING1', 'SALES');
    await typeInto('?RPT:STRING2', 'NORTH');
    await ctl('?OK').click();
    await page.waitForSelector('section.window h2:has-text("AR Sales Invoice")');
    assert.deepEqual(await answerAll(), [], 'the save asks nothing');
    // The list runs by number: the new one is found by its manual reference.
    await ctl('?SORTLIST').selectOption({ label: 'Manual Ref.' });
    await idle();
    await ctl('?SORTBUTTON').click();
    await idle();
    await typeInto('?LOCATOR', 'BROWSER-SI-1');
    const entered = ctl('?LIST').locator('tbody tr', { hasText: 'BROWSER-SI-1' }).first();
    await entered.waitFor();

    step('sales invoices: approve it from the list');
    await entered.click();
    await idle();
    assert.equal(await ctl('?POST').isDisabled(), true, 'not approved, not posted');
    await ctl('?APPROVE').click();
    assert.deepEqual(await answerAll(), [], 'scheduled in full, the approval asks nothing');
    await postButtonReads('Post', { enabled: true });

    step('sales invoices: post it');
    await ctl('?POST').click();
    assert.deepEqual(await answerAll(), []);
    await postToDailyBatch('AR Sales Invoice');
    await postButtonReads('Unpost');

    step('sales invoices: preview it');
    await ctl('?PREVIEW').click();
    // A preview is shown, not handed out: its pages only.
    const shown = await shownPrint('AR Sales Invoice');
    assert.equal((await get('/api/pdf/' + shown)).status(), 403);
    assert.equal((await get('/api/pdf/' + shown + '/page/1')).headers()['content-type'], 'image/png');
    await page.locator('.preview .preview-title').click();
    await page.keyboard.press('Escape');
    await page.waitForFunction(() => !document.querySelector('.preview'));
    await ctl('?EXIT').click();
    await page.waitForFunction(() => !document.querySelector('section.window'));
    await logout();
  }

  // ---- a clerk's day at 1280x800: every menu window readable and named; the
  // customer list sorted and searched; an invoice of two lines whose total is
  // right without retyping, typed where the cursor is, its second item picked
  // by Enter; saved without its schedule (the list says so), then scheduled;
  // posted to a batch that OK asks for ----
  {
    await page.setViewportSize({ width: 1280, height: 800 });
    // Cells that show fewer characters than they hold: a header, or a cell of
    // a number or date column.
    const cutCells = () => page.evaluate(() => {
      const cut = [];
      for (const table of document.querySelectorAll('section.window table.list')) {
        const heads = [...table.querySelectorAll('thead th')];
        heads.forEach((th) => {
          const h = th.querySelector('.head');
          if (h.scrollWidth > h.clientWidth + 1) cut.push('header ' + h.textContent);
        });
        for (const tr of table.querySelectorAll('tbody tr')) {
          [...tr.children].forEach((td, k) => {
            const numeric = /align-[RD]/.test(td.className) || /^-?[\d.,]+$|^\d\d[-/]\d\d[-/]\d{4}$/.test(td.textContent.trim());
            if (numeric && td.textContent.trim() && td.scrollWidth > td.clientWidth + 1) cut.push((heads[k]?.textContent || k) + ': ' + td.textContent.trim());
          });
        }
      }
      return cut;
    });
    // Amount columns whose header ends right of the window or the view, and
    // lists that reach under the window's buttons or past its bottom.
    const outOfView = () => page.evaluate(() => {
      const out = [];
      const frame = document.querySelector('section.window');
      if (!frame) return out;
      const box = frame.getBoundingClientRect();
      const right = Math.min(window.innerWidth, box.right);
      for (const th of frame.querySelectorAll('table.list thead th')) {
        if (!/amount/i.test(th.textContent) || !th.offsetParent) continue;
        if (th.getBoundingClientRect().right > right + 0.5) out.push(`"${th.textContent.trim()}" lies out of view`);
      }
      const content = frame.querySelector(':scope > .content');
      const bar = frame.querySelector(':scope > .footer');
      const end = Math.min(bar ? bar.getBoundingClientRect().top : Infinity, box.bottom, window.innerHeight);
      for (const s of frame.querySelectorAll('.list-scroll')) {
        if (!s.offsetParent || content.scrollHeight > content.clientHeight + 1) continue;
        if (s.getBoundingClientRect().bottom > end + 1) out.push('a list reaches under the buttons');
      }
      return out;
    });
    const closeAll = async () => {
      for (let k = 0; k < 8; k++) {
        await idle();
        const m = page.locator('[role=alertdialog] button').first();
        if (await m.count()) { await m.click(); continue; }
        const close = page.locator('section.window .close');
        if (!(await close.count())) return;
        await close.first().click();
      }
    };

    step('every menu window: its tab names it, no number, date or header is cut, and its amounts and lists are in view');
    await login('clerk');
    const entries = await page.evaluate(() => [...document.querySelectorAll('.menu-entry:not(:disabled)')]
      .map((b) => ({ procedure: b.dataset.procedure, caption: b.dataset.caption })));
    assert.ok(entries.length > 50, 'the clerk may open the windows');
    const faults = [];
    for (const e of entries) {
      await page.evaluate(() => { for (const d of document.querySelectorAll('nav.menu details')) d.open = true; });
      await page.click(`[data-procedure="${e.procedure}"]`);
      await idle();
      if (await page.locator('section.window').count()) {
        const tab = (await page.locator('.tab.active').textContent()).trim();
        if (!tab || tab.includes('$')) faults.push(`${e.caption}: tab "${tab}"`);
        const caption = (await page.locator('section.window h2.caption').textContent()).replace('×', '').trim();
        if (!caption && tab !== e.caption) faults.push(`${e.caption}: a blank caption's tab reads "${tab}"`);
        for (const c of await cutCells()) faults.push(`${e.caption}: ${c}`);
        for (const c of await outOfView()) faults.push(`${e.caption}: ${c}`);
      }
      await closeAll();
    }
    assert.deepEqual(faults, []);

    step('the customer list fits the view, its buttons shown, and a chosen sort applies at once');
    await page.fill('#menu-filter', 'TARCustomer');
    await page.click('[data-procedure="TARCustomer"]');
    await page.waitForSelector('section.window h2:has-text("Customers")');
    await idle();
    await page.fill('#menu-filter', '');
    const frame = await win().boundingBox();
    assert.ok(frame.y + frame.height <= 800, 'the window ends in the view at ' + (frame.y + frame.height));
    const exit = await ctl('?EXIT').boundingBox();
    assert.ok(exit && exit.y + exit.height <= 800, 'Exit is in view');
    // The clerk enters customers but may not delete them.
    assert.equal(await ctl('?DELETE').isDisabled(), true);
    assert.ok((await ctl('?DELETE').getAttribute('title')).includes('You have no right to do this (item "Delete" of "TARCustomer")'),
      'a button the rights disable says why, after its own tip');
    await ctl('?SORTLIST').selectOption({ label: 'Name' });
    await idle();
    await ctl('?SORTBUTTON').click();
    await idle();
    const names = await ctl('?LIST').locator('tbody tr td:nth-child(3)').allTextContents();
    assert.ok(names.length > 3);
    assert.deepEqual(names, [...names].sort(), 'the sort button sorts by the name chosen');
    // Part of the name in small letters finds the customer.
    await typeInto('?LOCATOR', 'northw');
    await ctl('?LIST').locator('tbody tr.selected', { hasText: 'Northwind Retail' }).waitFor();
    await ctl('?EXIT').click();
    await page.waitForFunction(() => !document.querySelector('section.window'));

    step('the route calendar\'s picture buttons say what they do');
    await page.fill('#menu-filter', 'TARSalesRepRouteCal');
    await page.click('[data-procedure="TARSalesRepRouteCal"]');
    await page.waitForSelector('section.window h2:has-text("Sales Route Calendar")');
    await idle();
    await page.fill('#menu-filter', '');
    // (Their names go on with why the clerk may not press them.)
    const pictures = await win().locator('button.icon-btn[aria-label*=" day"]').evaluateAll((bs) => bs.map((b) => [b.textContent, b.getAttribute('aria-label').split('\n')[0]]));
    assert.deepEqual(pictures, [['Insert', 'Insert a day'], ['Change', 'Change the day'], ['Delete', 'Delete the day']]);
    await closeAll();

    step('the invoicing run\'s grouping options say what each makes');
    await page.fill('#menu-filter', 'Pre_InvoicetoProcess');
    await page.click('[data-procedure="Pre_InvoicetoProcess"]');
    await page.waitForSelector('section.window h2:has-text("Invoicing Process")');
    await idle();
    await page.fill('#menu-filter', '');
    assert.deepEqual(await ctl('?LOC:OPTIONSHP').locator('label, .prompt').allTextContents(),
      ['1 Shipment', '--> 1 Invoice', 'Many Shipment', '--> 1 Invoice', 'Many Shipment', '--> Many Invoice']);
    await closeAll();
    await logout();

    step('an invoice of two lines: the item\'s quantity prices the second line, typed where the cursor is');
    await login('accountant', { site: 'HQ', entity: 'TRADING', period: String(13 + new Date().getMonth()) });
    await page.fill('#menu-filter', 'TARInvoice');
    await page.click('[data-procedure="TARInvoice"]');
    await page.waitForSelector('section.window h2:has-text("AR Sales Invoice")');
    await idle();
    await page.fill('#menu-filter', '');
    await ctl('?INSERT').click();
    await page.waitForSelector('section.window [data-use="?PAYMENTSCHEDULE"]');
    assert.deepEqual(await answerAll(), []);
    await ctl('?LOC:TRTYPE').selectOption({ label: 'Counter Sales Invoice' });
    assert.deepEqual(await answerAll(), []);
    // Typed into one field, then a click into another: the keys go where the click put the cursor.
    await ctl('?RPT:CUSTID').locator('input').fill('C001');
    await ctl('?RPT:TRMANUALREF').locator('input').click();
    await page.keyboard.type('CLERK-DAY-1');
    await page.keyboard.press('Tab');
    await idle();
    assert.deepEqual(await answerAll(), []);
    assert.equal(await ctl('?RPT:TRMANUALREF').locator('input').inputValue(), 'CLERK-DAY-1');
    await page.waitForFunction(() => document.querySelector('[data-use="?INSERT"]')?.disabled === false);
    const line = async (item, qty, picked) => {
      await ctl('?INSERT').click();
      assert.deepEqual(await answerAll(), []);
      await page.waitForSelector('section.window [data-use="?RPT4:ItemID"]');
      await idle();
      if (picked) {
        // The item's picker has no Select button: Enter in its search picks the row found.
        await ctl('?LookupItem').click();
        await page.waitForSelector('section.window h2:has-text("Select Service/Cost Item")');
        await idle();
        assert.equal((await win().locator('.list-box .status-line').textContent()).trim(), 'Double-click or press Enter to select');
        await ctl('?LOCATOR').locator('input').fill(picked);
        await ctl('?LOCATOR').locator('input').press('Enter');
        await page.waitForSelector('section.window h2:has-text("Select Service/Cost Item")', { state: 'detached' });
        await idle();
        assert.equal(await ctl('?RPT4:ItemID').locator('input').inputValue(), item);
      } else {
        await typeInto('?RPT4:ItemID', item);
      }
      assert.deepEqual(await answerAll(), []);
      if (qty) {
        // A click into a number field selects it: the typed number replaces it.
        await ctl('?RPT4:QT').locator('input').click();
        await page.keyboard.type(qty);
        assert.equal(await ctl('?RPT4:QT').locator('input').inputValue(), qty);
        await page.keyboard.press('Tab');
        await idle();
      }
      await win().locator('.sheet-tab', { hasText: 'Extra Fields' }).click();
      await idle();
      await typeInto('?RPT4:String1', 'B-0101');
      await ctl('?OK').click();
      await idle();
      assert.deepEqual(await answerAll(), []);
      await page.waitForSelector('section.window [data-use="?PAYMENTSCHEDULE"]');
      await ctl('?LIST').locator('tbody tr', { hasText: item }).first().waitFor();
    };
    await line('SRV-INSTALL', '3');
    await line('SRV-DELIVERY', undefined, 'srv-deliv');
    const net = (await ctl('?RPT:NETAMT').textContent()).trim();
    assert.equal(net, '165.00', 'three hours at 45 and a trip at 30');
    const cut = await cutCells();
    assert.deepEqual(cut, [], 'the lines show every digit');
    if (process.env.SCREENSHOT_DIR) await page.screenshot({ path: process.env.SCREENSHOT_DIR + '/invoice-form.png' });
    await win().locator('.sheet-tab', { hasText: 'Extra Fields' }).click();
    await idle();
    await typeInto('?RPT:STRING1', 'SALES');
    await typeInto('?RPT:STRING2', 'NORTH');
    await ctl('?OK').click();
    await page.waitForSelector('section.window h2:has-text("AR Sales Invoice")');
    assert.deepEqual(await answerAll(), []);

    step('saved without its schedule: the list highlights the new invoice with its number and says it cannot be approved yet');
    const note = win().locator('.status-line.note');
    await note.waitFor();
    const hint = (await note.textContent()).trim();
    const said = hint.match(/^Invoice (\S+) cannot be approved or paid until its payment schedule is filled\.$/);
    assert.ok(said, 'the status line says why: ' + hint);
    assert.equal(await note.getAttribute('role'), 'status', 'read to a screen reader');
    assert.equal(await page.locator('[role=alertdialog]').count(), 0, 'not in a box');
    assert.ok(!said[1].startsWith(':'), 'a number, not the provisional one: ' + said[1]);
    const saved = ctl('?LIST').locator('tbody tr.selected', { hasText: 'CLERK-DAY-1' });
    await saved.waitFor();
    assert.ok((await saved.locator('td').allTextContents()).map((t) => t.trim()).includes(said[1]), 'the highlighted row shows its number');
    await ctl('?CHANGE').click();
    await page.waitForSelector('section.window [data-use="?PAYMENTSCHEDULE"]');
    assert.deepEqual(await answerAll(), []);
    await scheduleInFull(net, '?PAYMENTSCHEDULE');
    await ctl('?OK').click();
    await page.waitForSelector('section.window h2:has-text("AR Sales Invoice")');
    assert.deepEqual(await answerAll(), []);
    await ctl('?LIST').locator('tbody tr.selected', { hasText: 'CLERK-DAY-1' }).waitFor();
    assert.equal(await win().locator('.status-line.note').count(), 0, 'scheduled, the note goes');

    step('the invoice approved and posted: OK without a batch marks the batch as required');
    await ctl('?SORTLIST').selectOption({ label: 'Manual Ref.' });
    await idle();
    await ctl('?SORTBUTTON').click();
    await idle();
    await typeInto('?LOCATOR', 'CLERK-DAY-1');
    const entered = ctl('?LIST').locator('tbody tr', { hasText: 'CLERK-DAY-1' }).first();
    await entered.waitFor();
    await entered.click();
    await idle();
    // Approved in its form: the form shows who has approved.
    await ctl('?CHANGE').click();
    await page.waitForSelector('section.window [data-use="?PAYMENTSCHEDULE"]');
    assert.deepEqual(await answerAll(), []);
    await win().locator('.sheet-tab', { hasText: 'Approval' }).click();
    await idle();
    const approvers = win().locator('.sheet-page table.list tbody tr');
    await approvers.first().click();
    await idle();
    assert.equal((await ctl('?APPROVE').textContent()).trim(), 'Approve');
    await ctl('?APPROVE').click();
    assert.deepEqual(await answerAll(), []);
    await page.waitForFunction(() => document.querySelector('[data-use="?APPROVE"]')?.textContent.trim() === 'Unapprove');
    assert.equal((await win().locator('.sheet-tab.current').textContent()).trim(), 'Approved', 'the tab says the invoice is approved');
    const approvedDate = (await approvers.first().locator('td').last().textContent()).trim();
    assert.match(approvedDate, /^\d\d-\d\d-\d{4}$/, 'the approver row shows its approval');
    await ctl('?OK').click();
    await page.waitForSelector('section.window h2:has-text("AR Sales Invoice")');
    assert.deepEqual(await answerAll(), []);
    await ctl('?LIST').locator('tbody tr.selected', { hasText: 'CLERK-DAY-1' }).waitFor();
    await postButtonReads('Post', { enabled: true });
    await ctl('?POST').click();
    assert.deepEqual(await answerAll(), []);
    await page.waitForSelector('section.window h2:has-text("Determine G/L Batch ID")');
    await idle();
    await ctl('?OK').click();
    await idle();
    await page.waitForFunction(() => document.querySelector('section.window .status-line.refusal')?.textContent === 'Batch ID is required');
    assert.equal(await ctl('?LOC:BatchID').getAttribute('aria-invalid'), 'true');
    await postToDailyBatch('AR Sales Invoice');
    await postButtonReads('Unpost');
    await closeAll();
    await logout();
  }

  // ---- a new customer: a payment term and an address given on the form's tabs, then invoiced; a masked password ----
  {
    step('new customer: added from "Customers"');
    await login('accountant', { site: 'HQ', entity: 'TRADING', period: String(13 + new Date().getMonth()) });
    await page.fill('#menu-filter', 'Customers');
    await page.click('[data-procedure="TARCustomer"]');
    await page.waitForSelector('section.window h2:has-text("Customers")');
    await idle();
    await page.fill('#menu-filter', '');
    await ctl('?INSERT').click();
    await page.waitForSelector('section.window h2:has-text("Record Will Be Added")');
    await idle();
    await typeInto('?ARC7:CUSTID', 'B002');
    await ctl('?ARC7:CUSTNAME').fill('Tabbed Traders');
    await ctl('?ARC7:CUSTNAME').press('Tab');
    await idle();
    await ctl('?TabGrouping').click();
    await idle();
    await ctl('?GROUPASTR').selectOption({ label: 'Direct, office' });
    await idle();
    await ctl('?GROUPBSTR').selectOption({ label: 'Port City' });
    await idle();
    await ctl('?GROUPCSTR').selectOption({ label: 'Small accounts' });
    await idle();
    await ctl('?ARG:DESCRIPTION').selectOption({ label: 'Domestic customers' });
    await idle();
    await typeInto('?ARC7:AREAID', 'E-PORT');
    await ctl('?TabOtherInfo').click();
    await idle();
    await typeInto('?ARC7:SALESREPID', 'SR01');
    await typeInto('?ARC7:COLLECTORID', 'COL01');
    await ctl('?OK').click();
    await page.waitForSelector('section.window h2:has-text("Customers")');
    assert.deepEqual(await answerAll(), []);

    step('new customer: a payment term through the "Payment Terms" tab');
    await typeInto('?LOCATOR', 'B002');
    const row = ctl('?LIST').locator('tbody tr', { hasText: 'Tabbed Traders' });
    await row.waitFor();
    await row.click();
    await idle();
    await ctl('?CHANGE').click();
    await page.waitForSelector('section.window h2:has-text("Record Will Be Changed")');
    await idle();
    await ctl('?TabPaymentTerms').click();
    await idle();
    await ctl('?INSERT:3').click();
    await page.waitForSelector('section.window [data-use="?ARC17:TOP_ID"]');
    await idle();
    const term = await ctl('?ARC17:TOP_ID').evaluate((e) => {
      const o = [...e.options].find((x) => x.text.trim());
      return o ? o.text.trim() : '';
    });
    assert.ok(term, 'the demo offers terms');
    await ctl('?ARC17:TOP_ID').selectOption({ label: term });
    await idle();
    await ctl('?OK').click();
    await page.waitForSelector('section.window [data-use="?LIST:3"]');
    assert.deepEqual(await answerAll(), []);
    await ctl('?LIST:3').locator('tbody tr').first().waitFor();

    step('new customer: a further address through the "Detail Address" tab');
    await ctl('?TabDetailAddress').click();
    await idle();
    await ctl('?INSERT:2').click();
    await page.waitForSelector('section.window [data-use="?ARC13:Address"]');
    await idle();
    await ctl('?ARC13:Address').fill('Quay Street 9');
    await ctl('?ARC13:Address').press('Tab');
    await idle();
    await typeInto('?ARC13:City', 'Harbourtown');
    await ctl('?OK').click();
    await page.waitForSelector('section.window [data-use="?LIST:2"]');
    assert.deepEqual(await answerAll(), []);
    await ctl('?LIST:2').locator('tbody tr', { hasText: 'Quay Street 9' }).waitFor();
    await ctl('?OK').click();
    await page.waitForSelector('section.window h2:has-text("Customers")');
    assert.deepEqual(await answerAll(), []);
    await ctl('?EXIT').click();
    await page.waitForFunction(() => !document.querySelector('section.window'));

    step('new customer: invoiced with its term');
    await page.fill('#menu-filter', 'TARInvoice');
    await page.click('[data-procedure="TARInvoice"]');
    await page.waitForSelector('section.window h2:has-text("AR Sales Invoice")');
    await idle();
    await page.fill('#menu-filter', '');
    await ctl('?INSERT').click();
    await page.waitForSelector('section.window [data-use="?PAYMENTSCHEDULE"]');
    assert.deepEqual(await answerAll(), []);
    await ctl('?LOC:TRTYPE').selectOption({ label: 'Counter Sales Invoice' });
    assert.deepEqual(await answerAll(), []);
    await typeInto('?RPT:CUSTID', 'B002');
    assert.deepEqual(await answerAll(), [], 'the new customer is taken');
    await typeInto('?RPT:TRMANUALREF', 'BROWSER-NEW-CUST');
    const invoiceTerm = await ctl('?RPT:TOP_ID').evaluate((e) => (e.selectedOptions?.[0]?.text || '').trim());
    assert.ok(invoiceTerm, 'the term given on the tab is the invoice\'s');
    // The demo's invoices carry their cost centres in two extra fields.
    await win().locator('.sheet-tab', { hasText: 'Extra Fields' }).click();
    await idle();
    await typeInto('?RPT:STRING1', 'SALES');
    await typeInto('?RPT:STRING2', 'NORTH');
    await ctl('?OK').click();
    await idle();
    assert.deepEqual(await answerAll(), [], 'the invoice is saved');
    const left = await page.evaluate(() => document.activeElement?.closest('[data-use]')?.dataset.use);
    await page.waitForSelector('section.window h2:has-text("AR Sales Invoice")', { timeout: 5000 })
      .catch(() => { throw new Error('the invoice form stays open at ' + left); });
    await ctl('?EXIT').click();
    await page.waitForFunction(() => !document.querySelector('section.window'));

    step('mobile login: the password and its confirmation are typed masked');
    await page.fill('#menu-filter', 'TARSalesDirector');
    await page.click('[data-procedure="TARSalesDirector"]');
    await page.waitForSelector('section.window h2:has-text("Salesperson Structure")');
    await idle();
    await page.fill('#menu-filter', '');
    await win().locator('.sheet-tab', { hasText: 'Sales Rep' }).first().click();
    await idle();
    await ctl('?SQL10').locator('tbody tr').first().click();
    await idle();
    await ctl('?CreateWAPUser').click();
    await page.waitForSelector('section.window h2:has-text("Update the user WAP file")');
    await idle();
    for (const use of ['?Loc:Password', '?Loc:ConfirmPassword']) {
      const input = ctl(use).locator('input');
      assert.equal(await input.getAttribute('type'), 'password', use + ' is masked');
      assert.equal(await input.getAttribute('autocomplete'), 'new-password', use + ' is not filled in');
    }
    assert.equal(await ctl('?Loc:LastName').locator('input').getAttribute('type'), 'text');
    await ctl('?Cancel').click();
    await page.waitForSelector('section.window h2:has-text("Salesperson Structure")');
    await answerAll();
    await ctl('?Exit').click();
    await page.waitForFunction(() => !document.querySelector('section.window'));
    await logout();
  }

  // ---- at 1280x800: amounts and chosen rows in view, codes typed in small
  // letters, what approving says, the locator in a reversed list, and the
  // columns a user moves and sizes ----
  {
    await page.setViewportSize({ width: 1280, height: 800 });
    const open = async (procedure, caption) => {
      await page.fill('#menu-filter', procedure);
      await page.click(`[data-procedure="${procedure}"]`);
      await page.waitForSelector(`section.window h2:has-text("${caption}")`);
      await idle();
      await page.fill('#menu-filter', '');
    };
    const leave = async () => {
      for (let k = 0; k < 8; k++) {
        await idle();
        const m = page.locator('[role=alertdialog] button').first();
        if (await m.count()) { await m.click(); continue; }
        const close = page.locator('section.window .close');
        if (!(await close.count())) return;
        await close.first().click();
      }
    };
    // The list's headers in their order, hidden columns left out.
    const headers = () => ctl('?LIST').locator('thead th').evaluateAll((ths) => ths.map((th) => th.textContent.trim()));
    // A header's right edge within the window and the view.
    const inView = async (header) => {
      const th = ctl('?LIST').locator('thead th', { hasText: new RegExp('^' + header + '$') }).first();
      const box = await th.boundingBox();
      const frame = await win().boundingBox();
      return !!box && box.x + box.width <= Math.min(1280, frame.x + frame.width) + 0.5;
    };
    // Cells of a few characters (a currency, a flag) that are cut.
    const cutCodes = () => win().evaluate((w) => [...w.querySelectorAll('table.list tbody td')]
      .filter((td) => td.textContent.trim() && td.textContent.trim().length <= 5 && td.scrollWidth > td.clientWidth + 1)
      .map((td) => td.textContent.trim()));
    const statusNote = () => win().locator(':scope > .status-line.note').textContent().then((t) => t.trim());

    step('at 1280x800 the document lists and the statement show their amount column without scrolling');
    await login('accountant', { site: 'HQ', entity: 'TRADING', period: String(13 + new Date().getMonth()) });
    for (const [procedure, caption, amount] of [
      ['TARInvoice', 'AR Sales Invoice', 'Net Amount'],
      ['TARPayment', 'AR Payment', 'Net Amount'],
      ['TSalesInvoiceReturn', 'AR Sales Return', 'Net Amount'],
      ['TARPayment2', 'Outstanding AR Payment', 'Amount'],
      ['TARDebitNote', 'AR Debit Adjusment', 'Net Amount'],
      ['TARCreditNote', 'AR Credit Adjusment', 'Net Amount'],
    ]) {
      await open(procedure, caption);
      assert.ok(await inView(amount), `${caption}: "${amount}" is in view`);
      assert.deepEqual(await cutCodes(), [], `${caption}: no code is cut`);
      // Flag columns draw their icon only, no number.
      for (const flag of ['V', 'P', 'Pr', 'A']) {
        const k = (await headers()).indexOf(flag);
        if (k < 0) continue;
        const texts = await ctl('?LIST').locator(`tbody tr td:nth-child(${k + 1})`).allTextContents();
        assert.deepEqual(texts.filter((t) => t.trim()), [], `${caption}: "${flag}" draws no text`);
      }
      await leave();
    }

    await open('SelectCustomerTSales', 'Select Customer');
    await ctl('?LIST').locator('tbody tr').first().click();
    await idle();
    await ctl('?CustStatement').click();
    await page.waitForSelector('section.window h2:has-text("Customer statement")');
    await idle();
    assert.ok(await inView('Net Amount'), 'the statement\'s "Net Amount" is in view');
    assert.deepEqual(await cutCodes(), [], 'the statement cuts no code');
    if (process.env.SCREENSHOT_DIR) await page.screenshot({ path: process.env.SCREENSHOT_DIR + '/statement.png' });
    await leave();

    step('a customer found by the locator is highlighted in view, above the buttons');
    await open('TARCustomer', 'Customers');
    await ctl('?SORTLIST').selectOption({ label: 'Name' });
    await idle();
    await ctl('?SORTBUTTON').click();
    await idle();
    await typeInto('?LOCATOR', 'northw');
    const found = ctl('?LIST').locator('tbody tr.selected', { hasText: 'Northwind Retail' });
    await found.waitFor();
    const rowBox = await found.boundingBox();
    const listBox = await ctl('?LIST').locator('.list-scroll').boundingBox();
    const exitBox = await ctl('?EXIT').boundingBox();
    assert.ok(rowBox.y >= listBox.y && rowBox.y + rowBox.height <= listBox.y + listBox.height + 0.5, 'the row is inside the list');
    assert.ok(rowBox.y + rowBox.height <= exitBox.y, 'the row is above the buttons');
    assert.ok(rowBox.y + rowBox.height <= 800, 'the row is in the view');
    await leave();

    step('codes typed in small letters are found and kept as stored');
    await open('TARInvoice', 'AR Sales Invoice');
    await ctl('?INSERT').click();
    await page.waitForSelector('section.window [data-use="?PAYMENTSCHEDULE"]');
    assert.deepEqual(await answerAll(), []);
    await ctl('?LOC:TRTYPE').selectOption({ label: 'Counter Sales Invoice' });
    assert.deepEqual(await answerAll(), []);
    await typeInto('?RPT:CUSTID', 'c002');
    assert.deepEqual(await answerAll(), []);
    assert.equal(await page.locator('section.window h2.caption').textContent().then((t) => t.includes('Customer')), false, 'no picker opens');
    assert.equal(await ctl('?RPT:CUSTID').locator('input').inputValue(), 'C002');
    await typeInto('?RPT:TRMANUALREF', 'SMALL-LETTERS');
    await page.waitForFunction(() => document.querySelector('[data-use="?INSERT"]')?.disabled === false);
    await ctl('?INSERT').click();
    assert.deepEqual(await answerAll(), []);
    await page.waitForSelector('section.window [data-use="?RPT4:ItemID"]');
    await idle();
    await typeInto('?RPT4:ItemID', 'srv-install');
    assert.deepEqual(await answerAll(), []);
    assert.equal(await ctl('?RPT4:ItemID').locator('input').inputValue(), 'SRV-INSTALL');
    assert.equal(await win().locator('.hint, .full-tip', { hasText: 'was not found' }).count(), 0);

    step('the invoice line form fits the view, its buttons in view');
    const formFits = async () => {
      const frame = await win().boundingBox();
      assert.ok(frame.y + frame.height <= 800 + 0.5, 'the window ends in the view at ' + (frame.y + frame.height));
      const ok = await win().locator(':scope > .footer').boundingBox();
      assert.ok(ok && ok.y + ok.height <= 800, 'the buttons are in view');
      // Nothing the window shows lies under its button row or outside the window.
      const outside = await win().evaluate((w) => {
        const content = w.querySelector(':scope > .content');
        const c = content.getBoundingClientRect();
        const f = w.getBoundingClientRect();
        const out = [];
        for (const e of content.querySelectorAll('[data-use]')) {
          if (!e.offsetParent) continue;
          const r = e.getBoundingClientRect();
          const x = r.left + Math.min(r.width / 2, 8), y = r.top + r.height / 2;
          if (y < c.top || y > c.bottom || x < c.left || x > c.right) continue;
          const hit = document.elementFromPoint(x, y);
          if (hit && !e.contains(hit) && !hit.contains(e) && hit.closest('.buttons') && !e.closest('.buttons')) out.push(e.dataset.use + ' lies under the buttons');
        }
        content.scrollTop = content.scrollHeight;
        for (const e of content.querySelectorAll('[data-use]')) {
          if (!e.offsetParent) continue;
          const r = e.getBoundingClientRect();
          if (r.bottom > f.bottom + 1 || r.right > f.right + 1) out.push(e.dataset.use + ' lies outside the window');
        }
        content.scrollTop = 0;
        return out;
      });
      assert.deepEqual(outside, []);
    };
    await formFits();
    await ctl('?Cancel').click();
    await leave();

    step('the document forms and the customer form fit the view or scroll inside, their buttons in view');
    for (const [procedure, caption] of [
      ['TARDebitNote', 'AR Debit Adjusment'], ['TARCreditNote', 'AR Credit Adjusment'], ['TARInvoice', 'AR Sales Invoice'],
      ['TARCustomer', 'Customers'],
    ]) {
      await open(procedure, caption);
      await ctl('?INSERT').click();
      await idle();
      await answerAll();
      await page.waitForFunction((c) => !document.querySelector('section.window h2')?.textContent.includes(c), caption)
        .catch((e) => { throw new Error(caption + ': ' + e.message); });
      await idle();
      await answerAll();
      await formFits().catch((e) => { throw new Error(caption + ': ' + e.message); });
      await win().locator(':scope > .footer button', { hasText: /^Cancel$/ }).click();
      await idle();
      await answerAll();
      await page.waitForSelector(`section.window h2:has-text("${caption}")`);
      await leave();
    }

    step('the approval inbox says which document it approved');
    await open('TRPApproval', 'AR Pending Approval for User : accountant / ');
    const waiting = ctl('?LIST').locator('tbody tr', { hasText: 'PMT-APR-0003' });
    await waiting.click();
    await idle();
    await ctl('?Approve').click();
    await idle();
    assert.deepEqual(await answerAll(), []);
    assert.equal(await statusNote(), 'PMT-APR-0003 approved');
    await leave();

    step('the allocation picker of a payment says which invoices it lists');
    await open('TARPayment', 'AR Payment');
    await newCounterPayment('C002');
    if (process.env.SCREENSHOT_DIR) await page.screenshot({ path: process.env.SCREENSHOT_DIR + '/payment-form.png' });
    await typeInto('?RPT:Taxable', '10');
    await answerAll();
    await formFits().catch((e) => { throw new Error('AR Payment: ' + e.message); });
    await ctl('?InvoiceToPay').click();
    await page.waitForSelector('section.window h2:has-text("Invoice to Pay")');
    await idle();
    await ctl('?LookupSchedule').click();
    await page.waitForSelector('section.window h2:has-text("Browse Invoice to Pay Records...")');
    await idle();
    assert.equal(await statusNote(), 'Only approved invoices with a payment schedule are listed.');
    await leave();
    await logout();

    // ---- lists: the locator in a reversed list and the columns a user moves and sizes ----
    const widthOf = (header) => ctl('?LIST').locator('thead th', { hasText: header }).first().evaluate((th) => th.getBoundingClientRect().width);

    step('a reversed account picker: the locator finds the first account that begins with what was typed');
    await login('accountant');
    await open('TARGLGroup', 'AR G/L Integration Group');
    await ctl('?LIST').locator('tbody tr', { hasText: 'DOMESTIC' }).first().click();
    await idle();
    await ctl('?AccountDetails').click();
    await page.waitForSelector('section.window h2:has-text("Domestic customers")');
    await idle();
    await ctl('?LIST').locator('tbody tr', { hasText: 'DISTRIB' }).first().click();
    await idle();
    await ctl('?CHANGE').click();
    await page.waitForSelector('section.window [data-use="?Lookup:AR_Acc"]');
    await idle();
    const before = await ctl('?Loc:AR_Acc').locator('input').inputValue();
    await ctl('?Lookup:AR_Acc').click();
    await page.waitForSelector('section.window h2:has-text("Browse Account Records...")');
    await idle();
    await ctl('?SORTBUTTON').click();
    await idle();
    const codes = await ctl('?LIST').locator('tbody tr td:first-child').allTextContents();
    assert.deepEqual(codes, [...codes].sort().reverse(), 'the codes run in reverse');
    await typeInto('?LOCATOR', 'ds-41');
    await ctl('?LIST').locator('tbody tr.selected', { hasText: 'DS-4110' }).waitFor();
    await ctl('?SELECT').click();
    await page.waitForSelector('section.window [data-use="?Lookup:AR_Acc"]');
    await idle();
    assert.equal(await ctl('?Loc:AR_Acc').locator('input').inputValue(), 'DS-4110');
    assert.deepEqual(await answerAll(), []);
    await ctl('?Cancel').click();
    await idle();
    await answerAll();
    assert.notEqual(before, 'DS-4110');
    await ctl('?EXIT').click();
    await page.waitForSelector('section.window h2:has-text("AR G/L Integration Group")');
    await ctl('?EXIT').click();
    await page.waitForFunction(() => !document.querySelector('section.window'));

    step('a list that saves its layout keeps a moved and sized column for its login; one that does not starts anew');
    const drag = async (from, to) => {
      await ctl('?LIST').locator('thead th', { hasText: from }).first().dragTo(ctl('?LIST').locator('thead th', { hasText: to }).first());
      await idle();
    };
    const widen = async (header, by) => {
      const edge = await ctl('?LIST').locator('thead th', { hasText: header }).first().locator('.col-edge').boundingBox();
      await page.mouse.move(edge.x + edge.width / 2, edge.y + edge.height / 2);
      await page.mouse.down();
      await page.mouse.move(edge.x + edge.width / 2 + by / 2, edge.y + edge.height / 2);
      await page.mouse.move(edge.x + edge.width / 2 + by, edge.y + edge.height / 2);
      await page.mouse.up();
      await idle();
    };
    const layouts = {};
    for (const [procedure, caption] of [['TARgroupA2', 'Group A2'], ['TARGroupA1', 'Group A1']]) {
      await open(procedure, '');
      const design = await headers();
      assert.ok(design.length >= 2, procedure + ' has columns ' + design);
      await drag(design[1], design[0]);
      const moved = await headers();
      assert.deepEqual(moved.slice(0, 2), [design[1], design[0]], procedure + ': the header went where it was dropped');
      const wide = await widthOf(moved[1]);
      await widen(moved[1], 80);
      assert.ok(await widthOf(moved[1]) > wide + 40, procedure + ': the column is wider');
      layouts[procedure] = { design, moved, width: await widthOf(moved[1]) };
      await ctl('?Exit').or(ctl('?EXIT')).first().click();
      await page.waitForFunction(() => !document.querySelector('section.window'));
      await open(procedure, '');
      const again = await headers();
      if (procedure === 'TARgroupA2') {
        assert.deepEqual(again, moved, 'level 2 keeps the layout');
        assert.ok(Math.abs(await widthOf(moved[1]) - layouts[procedure].width) < 4, 'and the width');
      } else {
        assert.deepEqual(again, design, 'level 1 starts from its design');
      }
      await ctl('?Exit').or(ctl('?EXIT')).first().click();
      await page.waitForFunction(() => !document.querySelector('section.window'));
    }
    await logout();
    await login('clerk');
    await open('TARgroupA2', '');
    assert.deepEqual(await headers(), layouts.TARgroupA2.design, 'another login has its own layout');
    await ctl('?Exit').or(ctl('?EXIT')).first().click();
    await page.waitForFunction(() => !document.querySelector('section.window'));
    await logout();

    step('a column hidden by a right stays hidden when the user moves the columns');
    await login('trainee');
    await open('TARInvoice', 'AR Sales Invoice');
    const shown = await headers();
    assert.equal(shown.includes('Net Amount'), false, 'without "Price" the amount is hidden');
    await drag('Order No', 'Date');
    const after = await headers();
    assert.equal(after.includes('Net Amount'), false, 'still hidden after the move');
    assert.ok(after.indexOf('Order No') < after.indexOf('Date'), 'the column moved');
    const back = await headers();
    assert.equal(back.includes('Net Amount'), false);
    assert.ok(back.includes('Ccy'), 'the currency stays shown: ' + back);
    await ctl('?EXIT').click();
    await page.waitForFunction(() => !document.querySelector('section.window'));
    await logout();
  }

  // ---- the demo logins' day, as the README's table gives it: the clerk enters, the accountant approves and posts ----
  {
    const period = String(13 + new Date().getMonth());
    // Opens a menu entry by its procedure and waits for its window.
    async function open(procedure, caption) {
      await page.fill('#menu-filter', procedure);
      await page.click(`[data-procedure="${procedure}"]`);
      await page.waitForSelector(`section.window h2:has-text("${caption}")`);
      await idle();
      await page.fill('#menu-filter', '');
    }
    async function leave() {
      await ctl('?EXIT').click();
      await page.waitForFunction(() => !document.querySelector('section.window'));
    }
    const row = (text) => ctl('?LIST').locator('tbody tr', { hasText: text }).first();
    // Brings the document of this manual reference into view and highlights it.
    async function locate(ref) {
      await ctl('?SORTLIST').selectOption({ label: 'Manual Ref.' });
      await idle();
      await ctl('?SORTBUTTON').click();
      await idle();
      await typeInto('?LOCATOR', ref);
      await row(ref).click();
      await idle();
    }
    const usable = async (use) => (await ctl(use).count()) > 0 && await ctl(use).isVisible() && !(await ctl(use).isDisabled());
    const lists = [['TARInvoice', 'AR Sales Invoice'], ['TSalesInvoiceReturn', 'AR Sales Return'],
      ['TARCreditNote', 'AR Credit Adjusment'], ['TARDebitNote', 'AR Debit Adjusment'], ['TARPayment', 'AR Payment']];

    step('the day: the clerk finds the customer');
    await login('clerk', { site: 'HQ', entity: 'TRADING', period });
    await open('TARCustomer', 'Customers');
    await typeInto('?LOCATOR', 'C002');
    await row('Northwind Retail').waitFor();
    await leave();

    step('the day: the clerk enters an invoice of two lines with its schedule');
    await open('TARInvoice', 'AR Sales Invoice');
    await ctl('?INSERT').click();
    await page.waitForSelector('section.window [data-use="?PAYMENTSCHEDULE"]');
    assert.deepEqual(await answerAll(), []);
    await ctl('?LOC:TRTYPE').selectOption({ label: 'Counter Sales Invoice' });
    assert.deepEqual(await answerAll(), []);
    await typeInto('?RPT:CUSTID', 'C002');
    await typeInto('?RPT:TRMANUALREF', 'DAY-INVOICE');
    assert.deepEqual(await answerAll(), []);
    for (const [item, qty] of [['SRV-INSTALL', '2'], ['SRV-DELIVERY', '1']]) {
      await page.waitForFunction(() => document.querySelector('[data-use="?INSERT"]')?.disabled === false);
      await ctl('?INSERT').click();
      assert.deepEqual(await answerAll(), []);
      await page.waitForSelector('section.window [data-use="?RPT4:ItemID"]');
      await idle();
      await typeInto('?RPT4:ItemID', item);
      assert.deepEqual(await answerAll(), []);
      await typeInto('?RPT4:QT', qty);
      await win().locator('.sheet-tab', { hasText: 'Extra Fields' }).click();
      await idle();
      await typeInto('?RPT4:String1', 'B-0101');
      await ctl('?OK').click();
      await idle();
      assert.deepEqual(await answerAll(), []);
      await page.waitForSelector('section.window [data-use="?PAYMENTSCHEDULE"]');
      await ctl('?LIST').locator('tbody tr', { hasText: item }).first().waitFor();
    }
    const net = (await ctl('?RPT:NETAMT').textContent()).trim();
    assert.equal(net, '120.00', 'two hours at 45 and a trip at 30');
    await win().locator('.sheet-tab', { hasText: 'Extra Fields' }).click();
    await idle();
    await typeInto('?RPT:STRING1', 'SALES');
    await typeInto('?RPT:STRING2', 'NORTH');
    await ctl('?OK').click();
    await page.waitForSelector('section.window h2:has-text("AR Sales Invoice")');
    assert.deepEqual(await answerAll(), []);
    await locate('DAY-INVOICE');
    await ctl('?CHANGE').click();
    await page.waitForSelector('section.window [data-use="?PAYMENTSCHEDULE"]');
    assert.deepEqual(await answerAll(), []);
    await scheduleInFull(net, '?PAYMENTSCHEDULE');
    await ctl('?OK').click();
    await page.waitForSelector('section.window h2:has-text("AR Sales Invoice")');
    assert.deepEqual(await answerAll(), []);
    const invoiceNo = (await row('DAY-INVOICE').locator('td').nth(7).textContent()).trim();
    await leave();
    await logout();

    step('the day: the accountant approves the invoice, so that it can be paid');
    await login('accountant', { site: 'HQ', entity: 'TRADING', period });
    await open('TARInvoice', 'AR Sales Invoice');
    await locate('DAY-INVOICE');
    await ctl('?APPROVE').click();
    assert.deepEqual(await answerAll(), []);
    await page.waitForFunction(() => document.querySelector('[data-use="?APPROVE"]')?.disabled);
    await leave();
    await logout();

    step('the day: the clerk enters a payment and allocates it to the invoice (the login holds the default batch)');
    await login('clerk', { site: 'HQ', entity: 'TRADING', period });
    await open('TARPayment', 'AR Payment');
    await ctl('?INSERT').click();
    await page.waitForSelector('section.window [data-use="?RPT:CustID"]');
    await idle();
    await answerAll();
    await ctl('?TRTYPESTR').selectOption({ label: 'Customer Payment' });
    await idle();
    assert.deepEqual(await answerAll(), []);
    await typeInto('?RPT:CustID', 'C002');
    await typeInto('?RPT:TrManualRef', 'DAY-PAYMENT');
    await typeInto('?RPT:Taxable', '50');
    assert.deepEqual(await answerAll(), []);
    await ctl('?InvoiceToPay').click();
    await page.waitForSelector('section.window h2:has-text("Invoice to Pay")');
    await idle();
    await ctl('?LookupSchedule').click();
    await page.waitForSelector('section.window h2:has-text("Browse Invoice to Pay Records...")');
    await idle();
    await row(invoiceNo).click();
    await idle();
    await ctl('?SELECT').click();
    await page.waitForSelector('section.window [data-use="?Save"]');
    await idle();
    assert.equal((await ctl('?LOC:TrNo').textContent()).trim(), invoiceNo);
    await ctl('?Save').click();
    assert.deepEqual(await answerAll(), [], 'the batch is found');
    assert.equal((await ctl('?LOC:Disc').textContent()).trim(), '0.00', 'the payment is allocated in full');
    await ctl('?EXIT').click();
    await page.waitForSelector('section.window [data-use="?RPT:CustID"]');
    await idle();
    await ctl('?OK').click();
    await page.waitForSelector('section.window h2:has-text("AR Payment")');
    assert.deepEqual(await answerAll(), []);
    await locate('DAY-PAYMENT');
    await leave();

    step('the day: the clerk enters a credit adjustment');
    await open('TARCreditNote', 'AR Credit Adjusment');
    await ctl('?INSERT').click();
    await page.waitForSelector('section.window [data-use="?RPT:TAXABLE"]');
    assert.deepEqual(await answerAll(), []);
    assert.deepEqual(await ctl('?TrTypeStr').locator('option').allTextContents().then((o) => o.filter((t) => t.trim())), ['Credit Note'], 'the clerk uses the credit type');
    await ctl('?TrTypeStr').selectOption({ label: 'Credit Note' });
    assert.deepEqual(await answerAll(), []);
    await typeInto('?RPT:CUSTID', 'C002');
    await typeInto('?LOC:Code', 'TR-6400');
    await typeInto('?RPT:TAXABLE', '5');
    await typeInto('?RPT:TRMANUALREF', 'DAY-CREDIT');
    await ctl('?OK').click();
    assert.deepEqual(await answerAll(), []);
    await page.waitForSelector('section.window h2:has-text("AR Credit Adjusment")');
    await locate('DAY-CREDIT');
    await leave();

    step('the day: the clerk makes the return invoice of the goods waiting for it');
    await open('TSalesInvoiceReturn', 'AR Sales Return');
    await ctl('?CREATERETINV').click();
    await page.waitForSelector('section.window h2:has-text("Sales Return Invoicing Process")');
    await idle();
    await typeInto('?LOC:CUSTID', 'C002');
    for (const use of ['?FRTYPE', '?TOTYPE']) {
      await ctl(use).selectOption({ label: 'SRT' });
      await idle();
    }
    await ctl('?CURRENCYID').selectOption({ label: 'USD' });
    await idle();
    await ctl('?LOC:TAXCALC').selectOption({ label: 'No Tax Calculation' });
    await idle();
    await ctl('?OK').click();
    await page.waitForSelector('section.window h2:has-text("Sales Return Invoice To Process")');
    assert.deepEqual(await answerAll(), []);
    await row('SRT-INV-0002').dblclick();
    await idle();
    assert.equal((await ctl('?LOC:TOT_INV').textContent()).trim(), '1');
    await ctl('?CreateInvoice').click();
    await page.waitForSelector('section.window h2:has-text("Create Sales Return Invoice")');
    await idle();
    await ctl('?LOC:RPTRTYPESTR').selectOption({ label: 'Sales Return' });
    await idle();
    await typeInto('?LOC:XRPERIOD', period);
    assert.deepEqual(await answerAll(), []);
    await ctl('?OK').click();
    assert.deepEqual(await answerAll(), ['1 sales return invoice(s) created successfully']);
    await page.waitForSelector('section.window h2:has-text("AR Sales Return")');
    // Saved in its form, the new return gets the approvers of its type.
    await locate('DO SRT-INV-0002');
    await ctl('?CHANGE').click();
    await page.waitForSelector('section.window h2:has-text("Record Will Be Changed")');
    await idle();
    assert.deepEqual(await answerAll(), []);
    await ctl('?OK').click();
    assert.deepEqual(await answerAll(), []);
    await page.waitForSelector('section.window h2:has-text("AR Sales Return")');
    await leave();

    step('the day: the clerk\'s Delete is refused on every document list but the payment list');
    for (const [procedure, caption] of lists) {
      await open(procedure, caption);
      assert.equal(await usable('?DELETE'), procedure === 'TARPayment', caption + ': Delete');
      assert.equal(await usable('?CHANGE'), true, caption + ': Change');
      await leave();
    }
    await logout();

    step('the day: the accountant approves and posts the payment, the credit, the return and the invoice');
    await login('accountant', { site: 'HQ', entity: 'TRADING', period });
    const approveAndPost = async (procedure, caption, text, approve, post) => {
      await open(procedure, caption);
      await locate(text);
      await ctl(approve).click();
      assert.deepEqual(await answerAll(), [], caption + ': the approval asks nothing');
      await page.waitForFunction((p) => document.querySelector(`[data-use="${p}"]`)?.disabled === false, post);
      await ctl(post).click();
      assert.deepEqual(await answerAll(), []);
      await postToDailyBatch(caption);
      await leave();
    };
    await approveAndPost('TARPayment', 'AR Payment', 'DAY-PAYMENT', '?Approve', '?Post');
    await approveAndPost('TARCreditNote', 'AR Credit Adjusment', 'DAY-CREDIT', '?APPROVE', '?POST');
    await approveAndPost('TSalesInvoiceReturn', 'AR Sales Return', 'DO SRT-INV-0002', '?APPROVE', '?POST');
    await open('TARInvoice', 'AR Sales Invoice');
    await locate('DAY-INVOICE');
    await postButtonReads('Post', { enabled: true });
    await ctl('?POST').click();
    assert.deepEqual(await answerAll(), []);
    await postToDailyBatch('AR Sales Invoice');
    await postButtonReads('Unpost');
    await leave();

    // The period has documents the demo leaves unposted to try, so the close stops at them.
    step('the day: the period close refuses while the period holds unposted documents');
    await open('Close_Prd_ar', 'AR Closing Accounting Period');
    await ctl('?CLOSE').click();
    const refusal = page.locator('[role="alertdialog"]');
    await refusal.waitFor();
    const said = (await refusal.locator('.modal-text').textContent()).trim();
    await refusal.locator('[data-button="Ok"]').click();
    await page.waitForFunction(() => !document.querySelector('[role="alertdialog"]'));
    assert.match(said, /^There are some transactions that have not been posted\./);
    await page.waitForFunction(() => !document.querySelector('section.window'));

    step('the day: the customer\'s statement shows each document');
    await open('SelectCustomerTSales', 'Select Customer');
    await row('C002').click();
    await idle();
    await ctl('?CustStatement').click();
    await page.waitForSelector('section.window h2:has-text("Customer statement")');
    await idle();
    for (const text of [invoiceNo, 'DAY-PAYMENT', 'DAY-CREDIT', 'DO SRT-INV-0002']) await row(text).waitFor();
    await ctl('?EXIT').click();
    await page.waitForSelector('section.window h2:has-text("Select Customer")');
    await leave();
    await logout();

    step('the day: the trainee opens the same lists, and every button a right governs is refused');
    await login('trainee', { site: 'HQ', entity: 'TRADING', period });
    for (const [procedure, caption] of lists) {
      await open(procedure, caption);
      // The payment list's Insert and Delete follow the period, not a right.
      const governed = procedure === 'TARPayment' ? ['?CHANGE'] : ['?INSERT', '?CHANGE', '?DELETE'];
      for (const use of governed) assert.equal(await usable(use), false, caption + ': ' + use);
      for (const use of ['?APPROVE', '?Approve', '?POST', '?Post']) {
        if (await ctl(use).count()) assert.equal(await usable(use), false, caption + ': ' + use);
      }
      await leave();
    }
    await logout();
  }

  assert.deepEqual(errors, [], 'no script errors');
  console.log('browser test passed (' + steps.length + ' steps' + (skipped.length ? '; skipped: ' + skipped.join('; ') : '') + ')');
} catch (e) {
  failed = true;
  if (process.env.SCREENSHOT_DIR) await context.pages()[0].screenshot({ path: process.env.SCREENSHOT_DIR + '/failed.png' }).catch(() => {});
  console.error('browser test failed at "' + steps[steps.length - 1] + '": ' + (e && e.stack || e));
  if (errors.length) console.error('page errors: ' + errors.join('\n'));
} finally {
  await context.close();
}
process.exit(failed ? 1 : 0);
