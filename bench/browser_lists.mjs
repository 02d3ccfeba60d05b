// browser_lists.mjs: what a user waits for on the accountant's sales-invoice
// list in headless Chromium against a real host, from the key or click to the
// rows drawn and the page idle: open, Page Down, End, Home, a click on the Net
// Amount header (and back), and locating a number by typing it (no Tab).
// Run by browser_lists.sh, which starts the host; prints one line per action
// with the median and the range of the repetitions.
import { createRequire } from 'node:module';

// playwright-core as the browser test installs it.
const { chromium } = createRequire(process.env.NODE_MODULES + '/')('playwright-core');

const base = process.env.BASE_URL;
const password = process.env.DEBKO_PASSWORD;
const label = process.env.LABEL || '';
const repeats = Number(process.env.REPEATS || 7);
const period = process.env.PERIOD || '';

const flags = ['--headless', '--disable-gpu', '--no-first-run', '--disable-background-networking'];
if (process.getuid && process.getuid() === 0) flags.push('--no-sandbox');
const browser = await chromium.launch({ executablePath: process.env.CHROMIUM, headless: true, args: flags });
const page = await browser.newPage({ viewport: { width: 1400, height: 900 } });
page.setDefaultTimeout(60000);

const idle = () => page.waitForFunction(() => !document.querySelector('.busy') && !document.querySelector('#app[aria-busy]'));
const win = () => page.locator('section.window');
const list = () => win().locator('[data-use="?LIST"]');
const firstCell = () => list().locator('tbody tr').first().textContent();

async function timed(fn) {
  const t = performance.now();
  await fn();
  await idle();
  return performance.now() - t;
}
function summary(name, times) {
  const s = [...times].sort((a, b) => a - b);
  const median = s[Math.floor(s.length / 2)];
  console.log(`${label}\t${name}\t${median.toFixed(0)} ms\t(${s[0].toFixed(0)}-${s[s.length - 1].toFixed(0)})`);
  return median;
}

await page.goto(base);
await page.fill('#login', 'accountant');
await page.fill('#password', password);
await page.click('#login-button');
await page.waitForSelector('#context-button');
await page.selectOption('#entity', 'TRADING');
if (period) await page.selectOption('#period', period);
await page.click('#context-button');
await page.waitForSelector('nav.menu');

const results = {};
const open = [];
for (let i = 0; i < repeats; ++i) {
  open.push(await timed(async () => {
    await page.fill('#menu-filter', 'TARInvoice');
    await page.click('[data-procedure="TARInvoice"]');
    await list().locator('tbody tr').first().waitFor();
  }));
  await page.keyboard.press('Escape');
  await idle();
  await win().waitFor({ state: 'detached' });
}
results.open = summary('open', open);

await page.fill('#menu-filter', 'TARInvoice');
await page.click('[data-procedure="TARInvoice"]');
await list().locator('tbody tr').first().waitFor();
await idle();
await list().locator('table').focus();

// Each key from a place where it moves the list (the first row in view or the
// cursor changes, so a list shorter than a page measures too), until the
// answer is drawn.
const view = () => page.evaluate(() => {
  const body = document.querySelector('[data-use="?LIST"] tbody');
  const first = body && body.querySelector('tr');
  const selected = body && body.querySelector('tr.selected');
  return (first ? first.textContent : '') + '|' + (selected ? selected.getAttribute('aria-rowindex') + selected.textContent : '');
});
async function key(name, from) {
  await page.keyboard.press(from);
  await idle();
  const before = await view();
  return timed(async () => {
    await page.keyboard.press(name);
    await page.waitForFunction((b) => {
      const body = document.querySelector('[data-use="?LIST"] tbody');
      const first = body && body.querySelector('tr');
      const selected = body && body.querySelector('tr.selected');
      return (first ? first.textContent : '') + '|' + (selected ? selected.getAttribute('aria-rowindex') + selected.textContent : '') !== b;
    }, before);
  });
}
const down = [], end = [], home = [];
for (let i = 0; i < repeats; ++i) {
  down.push(await key('PageDown', 'Home'));
  end.push(await key('End', 'Home'));
  home.push(await key('Home', 'End'));
}
results.pagedown = summary('Page Down', down);
results.end = summary('End', end);
results.home = summary('Home', home);

// A click on the header until its answer is drawn (the page is busy from the
// click until then). The rows in view may stay: the lowest numbers can carry
// the smallest amounts too.
const header = [];
for (let i = 0; i < repeats; ++i) {
  // By the amount, then by the number again.
  header.push(await timed(() => list().locator('th', { hasText: 'Net Amount' }).click()));
  await list().locator('th', { hasText: /^\s*No\s*$/ }).first().click();
  await idle();
}
results.header = summary('header Net Amount', header);

// Typing a number: from the last key until the list shows it highlighted.
const locate = [];
const numbers = (process.env.LOCATE || 'SI00002,SI00004,SI00005').split(',');
for (let i = 0; i < repeats; ++i) {
  const no = numbers[i % numbers.length];
  const input = win().locator('[data-use="?LOCATOR"] input');
  await input.fill('');
  await input.focus();
  await page.keyboard.type(no.slice(0, -1), { delay: 30 });
  const t = performance.now();
  await page.keyboard.type(no.slice(-1));
  await page.waitForFunction((n) => {
    const r = document.querySelector('[data-use="?LIST"] tbody tr.selected, [data-use="?LIST"] tbody tr[aria-selected="true"]');
    return r && r.textContent.includes(n);
  }, no);
  await idle();
  locate.push(performance.now() - t);
}
results.locate = summary('locate by typing', locate);

console.log('JSON ' + JSON.stringify({ label, ...results }));
await browser.close();
