// app.js: the DEBKO browser client. It shows the session's window stacks as
// the host publishes them (docs/protocol.md) and sends the user's actions
// back. Every text from the server is inserted as text, never as markup.
'use strict';

(function () {
  const BUSY_TEXT = 'Backend processing.....please wait!';
  // Keys the runtime knows by number (see docs/protocol.md, "Keys").
  const KEY = {
    Enter: 13, Esc: 27, Insert: 45, Delete: 46, PageUp: 33, PageDown: 34, End: 35, Home: 36,
    CtrlF8: 0x200 + 119, CtrlH: 0x200 + 72, History: 0x200 + 222,
  };

  const app = document.getElementById('app');
  // The print preview lives outside the re-rendered page, so that a PDF or
  // its pages load once and not with every reply.
  const previewRoot = document.createElement('div');
  previewRoot.id = 'preview-root';
  document.body.append(previewRoot);
  // Announcements for screen readers: refusals, what an entry cannot take.
  const live = el('div', { id: 'live', class: 'sr-only', role: 'status', 'aria-live': 'assertive' });
  document.body.append(live);
  let previewId = null;
  let stage = 'login';
  let user = null;
  let context = null;
  let isAdmin = false;
  let state = null;
  let pdfs = [];
  const seenPdfs = new Set();
  let menu = [];
  let notice = '';
  let busy = false;
  let view = 'work';  // or 'admin'
  let queue = Promise.resolve();
  let working = 0;
  let redrawing = false;
  // The locator's pause after the last key, and the entry that keeps the
  // cursor while its text locates.
  const LOCATE_PAUSE = 300;
  let locateTimer = null;
  let keepFocus = '';

  // ---- helpers ----

  function el(tag, attrs, ...children) {
    const e = document.createElement(tag);
    if (attrs) {
      for (const [k, v] of Object.entries(attrs)) {
        if (v === undefined || v === null || v === false) continue;
        if (k === 'class') e.className = v;
        else if (k === 'text') e.textContent = v;
        else if (k.startsWith('on')) e.addEventListener(k.slice(2), v);
        else if (k in e && typeof v !== 'string') e[k] = v;
        else e.setAttribute(k, v === true ? '' : String(v));
      }
    }
    for (const c of children) {
      if (c === null || c === undefined || c === false) continue;
      e.append(typeof c === 'string' ? document.createTextNode(c) : c);
    }
    return e;
  }

  // Captions carry "&" before the accelerator letter: shown underlined.
  function caption(text) {
    const span = el('span');
    const s = String(text || '');
    for (let i = 0; i < s.length; i++) {
      if (s[i] === '&' && i + 1 < s.length) {
        if (s[i + 1] === '&') { span.append('&'); i++; continue; }
        span.append(el('u', { text: s[i + 1] }));
        i++;
      } else {
        span.append(s[i]);
      }
    }
    return span;
  }
  function plain(text) { return String(text || '').replace(/&(.)/g, '$1'); }

  // Calls that answer with the session's state send the stamp of the state
  // held, so windows that did not change come back as a mark only.
  const stateful = /^\/api\/(state|event|open|reload)(\?|$)/;
  async function call(method, path, body) {
    const opts = { method, headers: {}, credentials: 'same-origin' };
    if (stateful.test(path) && state && state.stamp !== undefined) {
      if (method === 'GET') path += (path.includes('?') ? '&' : '?') + 'since=' + state.stamp;
      else body = Object.assign({}, body || {}, { since: state.stamp });
    }
    if (body !== undefined) {
      opts.headers['Content-Type'] = 'application/json';
      opts.body = JSON.stringify(body);
    }
    let res;
    // Work that takes longer than a moment shows on the window and blocks its input.
    let counted = false;
    const slow = method === 'POST' ? setTimeout(() => { counted = true; working++; document.body.classList.add('working'); }, 300) : null;
    try {
      res = await fetch(path, opts);
    } catch (e) {
      return { status: 0, data: { ok: false, error: 'The host does not answer.' } };
    } finally {
      if (slow) clearTimeout(slow);
    }
    if (counted && --working <= 0) { working = 0; document.body.classList.remove('working'); }
    let data = {};
    try { data = await res.json(); } catch (e) { data = { ok: false, error: 'The host answered with something unreadable.' }; }
    if (res.status === 401 && stage !== 'login') {
      stage = 'login';
      state = null;
      closePreview();
      notice = data.error || 'The session has ended.';
      render();
    }
    return { status: res.status, data };
  }

  // Actions go out one at a time, in the order the user made them.
  // #app is aria-busy while actions wait for their answers.
  let pending = 0;
  function enqueue(fn) {
    pending++;
    app.setAttribute('aria-busy', 'true');
    queue = queue.then(fn).catch((e) => { notice = String(e); render(); }).finally(() => {
      if (--pending === 0) app.removeAttribute('aria-busy');
    });
    return queue;
  }

  // Puts the windows held back in place of their unchanged marks; null when
  // a mark names a window this client does not hold.
  function mergeState(next, held) {
    const windows = [];
    for (const w of next.windows || []) {
      if (!w.unchanged) { windows.push(w); continue; }
      const had = held && held.windows.find((x) => x.id === w.id);
      if (!had) return null;
      windows.push(had);
    }
    return Object.assign({}, next, { windows });
  }

  async function takeReply(data, action) {
    const before = state;
    if (data.state) {
      let next = mergeState(data.state, before);
      if (!next) {
        // Held windows lost (a reload of the page meanwhile): ask for the whole state.
        state = null;
        const full = await call('GET', '/api/state');
        if (!full.data.state) return;
        data = Object.assign({}, data, { state: full.data.state });
        next = full.data.state;
      }
      state = next;
    }
    if (action && action.action === 'type' && !data.busy) markCleared(action);
    if (action && (action.action === 'press' || action.action === 'key') && !data.busy) markRefusal(action, before);
    let arrived = null;
    if (data.pdfs) {
      pdfs = data.pdfs;
      for (const p of pdfs) {
        if (!seenPdfs.has(p.id)) {
          seenPdfs.add(p.id);
          arrived = p;
        }
      }
    }
    notice = data.ok === false && data.error ? data.error : '';
    busy = !!data.busy;
    render();
    // A new print shows at once; a direct print goes to the print dialog at once.
    if (arrived) showPrint(arrived, arrived.direct);
    if (busy) setTimeout(() => enqueue(poll), 50);
  }

  async function poll() {
    const r = await call('GET', '/api/state?wait=1');
    if (r.status === 200) await takeReply(r.data);
  }

  function send(action, after) {
    // Where the user's cursor stood when they acted: a reply does not take it
    // from a field they moved to since.
    sentMoves = userMoves;
    sentTyping = action.action === 'type' ? action.window + ':' + action.control : '';
    return enqueue(async () => {
      // An action made from the state as it stands once those before it are answered.
      if (typeof action === 'function') action = action();
      if (!action) return;
      if (after) {
        // Only while the window still waits as it did when the user acted.
        const now = state && state.windows.find((x) => x.id === after.id);
        if (!now || !now.waiting || (state.messages && state.messages.length)) return;
        if (action.control && !usable(now.controls[action.control - 1])) return;
      }
      const r = await call('POST', '/api/event', action);
      if (r.data.state) { await takeReply(r.data, action); return; }
      if (r.status === 401) return;
      // Refused before it reached a window (a window that has closed meanwhile): show what stands now.
      const error = r.data.error || 'Refused.';
      const s = await call('GET', '/api/state');
      if (s.data.state) await takeReply(s.data);
      notice = error;
      render();
    });
  }
  const sendAfter = (w, action) => send(action, w);

  // ---- start ----

  async function boot() {
    const r = await call('GET', '/api/session');
    stage = r.data.stage || 'login';
    user = r.data.user || null;
    context = r.data.context || null;
    isAdmin = !!r.data.admin;
    if (stage === 'ready') await loadWork();
    render();
  }

  async function loadWork() {
    const m = await call('GET', '/api/menu');
    menu = m.data.groups || [];
    isAdmin = !!m.data.admin;
    const s = await call('GET', '/api/state');
    if (s.status === 200) {
      for (const p of s.data.pdfs || []) seenPdfs.add(p.id);
      await takeReply(s.data);
    }
  }

  // ---- views ----

  function render() {
    const had = document.activeElement && app.contains(document.activeElement) ? document.activeElement.id : '';
    const caret = had && typeof document.activeElement.selectionStart === 'number'
      ? [document.activeElement.selectionStart, document.activeElement.selectionEnd] : null;
    const scrolls = [...app.querySelectorAll('[id]')].filter((e) => e.scrollTop).map((e) => [e.id, e.scrollTop]);
    // What the user typed and has not left yet survives a reply that did not change it.
    const typing = [...app.querySelectorAll('input[id], textarea[id]')]
      .filter((e) => e.dataset.original !== undefined && e.value !== e.dataset.original)
      .map((e) => ({ id: e.id, value: e.value, original: e.dataset.original, from: e.selectionStart, to: e.selectionEnd }));
    // Taking the page down blurs the entry being typed in: that is no commit.
    redrawing = true;
    try { app.replaceChildren(); } finally { redrawing = false; }
    if (stage === 'login') app.append(loginView());
    else if (stage === 'context') app.append(contextView());
    else app.append(workView());
    for (const [id, top] of scrolls) { const e = document.getElementById(id); if (e) e.scrollTop = top; }
    for (const t of typing) {
      const e = document.getElementById(t.id);
      if (!e || e.disabled || e.readOnly || e.dataset.original !== t.original) continue;
      e.value = t.value;
      if (t.id === had && t.from !== null) { try { e.setSelectionRange(t.from, t.to); } catch (x) { /* not text */ } }
    }
    if (busy) app.append(busyView());
    fitWindow();
    for (const [id, top] of scrolls) { const e = document.getElementById(id); if (e && !e.scrollTop) e.scrollTop = top; }
    focusControl(had, caret);
  }

  // A window taller than the view scrolls inside itself, its buttons kept in view.
  function fitWindow() {
    const f = app.querySelector('section.window');
    if (!f) return;
    const main = f.closest('main');
    const top = f.getBoundingClientRect().top + window.scrollY + (main ? main.scrollTop : 0);
    f.style.maxHeight = Math.max(240, window.innerHeight - top - 12) + 'px';
    fitColumns(f);
    fitLists(f);
    for (const row of f.querySelectorAll('table.list tr.selected')) showRow(row);
  }

  // A window taller than its room shortens its tallest list first, which then
  // scrolls inside itself, where that makes the window fit; else the window
  // scrolls. Either way every list ends above the window's buttons.
  function fitLists(f) {
    const content = f.querySelector(':scope > .content');
    if (!content) return;
    const lists = [...content.querySelectorAll('.list-scroll')].filter((e) => e.offsetParent);
    const tops = lists.map((s) => s.scrollTop);
    for (const s of lists) s.style.maxHeight = '';
    let over = content.scrollHeight - content.clientHeight;
    const least = 96;
    // Where shorter lists would not make the window fit, the window scrolls as a whole.
    if (over > lists.reduce((a, s) => a + Math.max(0, s.offsetHeight - least), 0)) over = 0;
    lists.sort((a, b) => b.offsetHeight - a.offsetHeight);
    for (const s of lists) {
      if (over <= 0) break;
      const cut = Math.min(over, s.offsetHeight - least);
      if (cut <= 0) continue;
      s.style.maxHeight = (s.offsetHeight - cut) + 'px';
      over -= cut;
    }
    lists.forEach((s, k) => { s.scrollTop = tops[k]; });
  }

  // The highlighted row in view, inside its list and the list inside the
  // window, once its middle is out of view (a row clicked stays where it is).
  function showRow(row) {
    const scroller = row.closest('.list-scroll');
    if (!scroller) return;
    const head = scroller.querySelector('thead');
    const s = scroller.getBoundingClientRect();
    const r = row.getBoundingClientRect();
    const top = s.top + (head ? head.getBoundingClientRect().height : 0);
    const bottom = s.top + scroller.clientHeight;
    const mid = (r.top + r.bottom) / 2;
    if (mid > bottom) scroller.scrollTop += r.bottom - bottom;
    else if (mid < top) scroller.scrollTop -= top - r.top;
    const content = scroller.closest('.content');
    if (!content) return;
    const c = content.getBoundingClientRect();
    const end = c.top + content.clientHeight;
    const now = row.getBoundingClientRect();
    const middle = (now.top + now.bottom) / 2;
    if (middle > end) content.scrollTop += now.bottom - end;
    else if (middle < c.top) content.scrollTop -= c.top - now.top;
  }
  window.addEventListener('resize', fitWindow);

  // The session works on: the sign, and the progress a process reports.
  function busyView() {
    const box = el('div', { class: 'busy-box' }, el('span', { class: 'spinner', 'aria-hidden': 'true' }), el('span', { text: BUSY_TEXT }));
    const w = state && state.windows.find((x) => x.id === state.active);
    const bar = w && w.controls.find((c) => c.kind === 'progress' && usable(c));
    if (bar) box.append(el('progress', { class: 'busy-progress', max: 100, value: Number(bar.value) || 0 }));
    return el('div', { class: 'busy', role: 'status', 'aria-busy': 'true' }, box);
  }

  function loginView() {
    const login = el('input', { id: 'login', name: 'login', autocomplete: 'username', maxlength: 12, required: true });
    const password = el('input', { id: 'password', name: 'password', type: 'password', autocomplete: 'current-password', required: true });
    const form = el('form', {
      class: 'card',
      onsubmit: (ev) => {
        ev.preventDefault();
        enqueue(async () => {
          const r = await call('POST', '/api/login', { login: login.value, password: password.value });
          if (r.status === 200) {
            stage = 'context';
            user = r.data.user;
            notice = '';
          } else {
            notice = r.data.error || 'Login refused.';
          }
          render();
        });
      },
    },
    el('h1', { text: 'DEBKO' }),
    el('p', { class: 'sub', text: 'Accounts receivable' }),
    el('label', { for: 'login', text: 'Login' }), login,
    el('label', { for: 'password', text: 'Password' }), password,
    notice ? el('p', { class: 'error', role: 'alert', text: notice }) : null,
    el('button', { type: 'submit', id: 'login-button', text: 'Log in' }));
    setTimeout(() => login.focus(), 0);
    return el('div', { class: 'center' }, form);
  }

  function contextView() {
    const box = el('div', { class: 'center' });
    const form = el('form', { class: 'card' }, el('h1', { text: 'Work in' }),
      el('p', { class: 'sub', text: user ? user.login : '' }), el('p', { text: 'Loading…' }));
    box.append(form);
    call('GET', '/api/context').then((r) => {
      if (r.status !== 200) return;
      const c = r.data;
      const pick = (id, label, items, chosen) => {
        const s = el('select', { id, name: id });
        for (const it of items) s.append(el('option', { value: it.id, text: it.id + ' – ' + it.description, selected: it.id === chosen }));
        return [el('label', { for: id, text: label }), s];
      };
      const [ls, site] = pick('site', 'Site', c.sites, c.site);
      const [le, entity] = pick('entity', 'Entity', c.entities, c.entity);
      const [lp, period] = pick('period', 'Period', c.periods, c.period);
      form.replaceChildren(...[el('h1', { text: 'Work in' }), el('p', { class: 'sub', text: user ? user.login : '' }),
        ls, site, le, entity, lp, period,
        (!c.sites.length || !c.entities.length) ? el('p', { class: 'error', text: 'This login has no site or no entity to work in.' }) : null,
        notice ? el('p', { class: 'error', role: 'alert', text: notice }) : null,
        el('button', { type: 'submit', id: 'context-button', text: 'Start' }),
        el('button', { type: 'button', class: 'link', text: 'Log out', onclick: logout })].filter(Boolean));
      form.onsubmit = (ev) => {
        ev.preventDefault();
        enqueue(async () => {
          const r2 = await call('POST', '/api/context', { site: site.value, entity: entity.value, period: period.value });
          if (r2.status === 200) {
            stage = 'ready';
            context = { site: site.value, entity: entity.value, period: period.value };
            notice = '';
            await loadWork();
          } else {
            notice = r2.data.error || 'Refused.';
          }
          render();
        });
      };
    });
    return box;
  }

  function logout() {
    enqueue(async () => {
      await call('POST', '/api/logout', {});
      stage = 'login';
      state = null;
      pdfs = [];
      closePreview();
      notice = '';
      render();
    });
  }

  function workView() {
    const top = el('header', { class: 'top' },
      el('span', { class: 'brand', text: 'DEBKO' }),
      el('span', { class: 'who', text: (user ? user.login : '') + (context ? '  ·  ' + context.site + ' / ' + context.entity + ' / period ' + context.period : '') }),
      el('span', { class: 'spacer' }),
      view === 'admin' ? el('button', { id: 'work-button', text: 'Windows', onclick: () => { view = 'work'; render(); } })
        : isAdmin ? el('button', { id: 'admin-button', text: 'Users', onclick: () => { view = 'admin'; render(); } }) : null,
      el('button', { id: 'reload-button', title: 'Send a reload to every window', text: 'Reload',
        onclick: () => enqueue(async () => { const r = await call('POST', '/api/reload', {}); await takeReply(r.data); }) }),
      el('button', { id: 'logout-button', text: 'Log out', onclick: logout }));
    const body = el('div', { class: 'body' }, menuView(), view === 'admin' ? adminView() : stacksView());
    return el('div', { class: 'work' }, top, body);
  }

  // The menu: the subsystems as groups that fold, the last used one open,
  // and a filter that finds an entry by its caption or its procedure name.
  const MENU_KEY = 'debko.menu.open';
  let menuFilter = '';
  let openGroups = null;
  function savedGroups() {
    if (openGroups) return openGroups;
    let saved = null;
    try { saved = JSON.parse(localStorage.getItem(MENU_KEY) || 'null'); } catch (e) { saved = null; }
    openGroups = new Set(Array.isArray(saved) ? saved : menu.length ? [menu[0].group] : []);
    return openGroups;
  }
  function keepGroups() {
    try { localStorage.setItem(MENU_KEY, JSON.stringify([...openGroups])); } catch (e) { /* private mode */ }
  }
  function menuMatches(e, words) {
    const hay = (plain(e.caption) + ' ' + e.procedure).toLowerCase();
    return words.every((w) => hay.includes(w));
  }
  function applyMenuFilter(nav) {
    const words = menuFilter.toLowerCase().split(/\s+/).filter(Boolean);
    let found = 0;
    for (const d of nav.querySelectorAll('details')) {
      let any = 0;
      for (const b of d.querySelectorAll('.menu-entry')) {
        const hit = !words.length || menuMatches({ caption: b.dataset.caption, procedure: b.dataset.procedure }, words);
        b.hidden = !hit;
        if (hit) any++;
      }
      d.hidden = words.length > 0 && !any;
      d.open = words.length ? any > 0 : savedGroups().has(d.dataset.group);
      found += any;
    }
    const none = nav.querySelector('.menu-none');
    if (none) none.hidden = !words.length || found > 0;
  }
  function menuView() {
    const nav = el('nav', { class: 'menu', 'aria-label': 'Menu' });
    if (!menu.length) { nav.append(el('p', { class: 'muted', text: 'No procedures on the menu yet.' })); return nav; }
    const groups = savedGroups();
    const filter = el('input', {
      id: 'menu-filter', type: 'search', placeholder: 'Find in the menu…', 'aria-label': 'Find in the menu', value: menuFilter,
      autocomplete: 'off',
    });
    filter.addEventListener('input', () => { menuFilter = filter.value; applyMenuFilter(nav); });
    nav.append(filter, el('p', { class: 'muted menu-none', text: 'Nothing on the menu matches.', hidden: true }));
    for (const g of menu) {
      const d = el('details', { 'data-group': g.group }, el('summary', { text: g.group }));
      d.open = groups.has(g.group);
      d.addEventListener('toggle', () => {
        if (menuFilter.trim()) return;
        if (d.open) groups.add(g.group); else groups.delete(g.group);
        keepGroups();
      });
      for (const e of g.entries) {
        d.append(el('button', {
          class: 'menu-entry', 'data-procedure': e.procedure, 'data-caption': plain(e.caption), disabled: !e.enabled,
          id: 'menu-' + e.procedure,
          title: e.enabled ? e.procedure : e.procedure + ': no access',
          onclick: () => enqueue(async () => {
            view = 'work';
            // The group last worked in is the one open next time.
            openGroups = new Set([g.group]);
            keepGroups();
            const r = await call('POST', '/api/open', { procedure: e.procedure });
            if (r.data.state) await takeReply(r.data); else { notice = r.data.error; render(); }
          }),
        }, caption(e.caption)));
      }
      nav.append(d);
    }
    // Arrows walk the entries shown (and the group captions); Enter opens.
    nav.addEventListener('keydown', (ev) => {
      if (!['ArrowDown', 'ArrowUp', 'Home', 'End'].includes(ev.key)) return;
      if (ev.target === filter && (ev.key === 'Home' || ev.key === 'End')) return;
      const items = [filter, ...nav.querySelectorAll('details:not([hidden]) > summary, details[open]:not([hidden]) > .menu-entry:not([hidden])')]
        .filter((x) => !x.disabled);
      const at = items.indexOf(document.activeElement);
      let next = at;
      if (ev.key === 'ArrowDown') next = Math.min(items.length - 1, at + 1);
      else if (ev.key === 'ArrowUp') next = Math.max(0, at - 1);
      else if (ev.key === 'Home') next = 1;
      else next = items.length - 1;
      if (items[next]) { ev.preventDefault(); items[next].focus(); }
    });
    filter.addEventListener('keydown', (ev) => {
      if (ev.key === 'Enter') {
        const first = nav.querySelector('details[open]:not([hidden]) > .menu-entry:not([hidden]):not(:disabled)');
        if (first) { ev.preventDefault(); first.click(); }
      } else if (ev.key === 'Escape' && filter.value) {
        ev.preventDefault();
        filter.value = '';
        menuFilter = '';
        applyMenuFilter(nav);
      }
    });
    applyMenuFilter(nav);
    return nav;
  }

  // The session's threads as tabs; each shows its stack's top window.
  function stacksView() {
    const main = el('main', { class: 'stacks' });
    if (notice) main.append(el('div', { class: 'notice', role: 'alert', text: notice }));
    if (pdfs.length) {
      const p = el('div', { class: 'prints' }, el('span', { text: 'Prints: ' }));
      for (const d of pdfs) {
        const entry = el('span', { class: 'print-entry', 'data-print': d.id },
          el('button', { type: 'button', class: 'link print-open', title: viewOnly(d) ? 'View only' : 'Show the print',
            text: printTitle(d), onclick: () => showPrint(d, false) }));
        if (d.direct) {
          entry.append(el('button', { type: 'button', class: 'btn print-now', text: 'Print', title: 'Open the print dialog',
            onclick: () => showPrint(d, true) }));
        }
        p.append(entry, ' ');
      }
      main.append(p);
    }
    if (!state || !state.windows.length) {
      main.append(el('p', { class: 'muted', text: 'Open a procedure from the menu.' }));
      if (state) main.append(messageView());
      return main;
    }
    const threads = [];
    const byThread = new Map();
    for (const w of state.windows) {
      if (!byThread.has(w.thread)) { byThread.set(w.thread, []); threads.push(w.thread); }
      byThread.get(w.thread).push(w);
    }
    const active = state.windows.find((w) => w.id === state.active) || state.windows[state.windows.length - 1];
    const tabs = el('div', { class: 'tabs', role: 'tablist' });
    for (const t of threads) {
      const stack = byThread.get(t);
      const topw = stack[stack.length - 1];
      const isActive = topw.thread === active.thread;
      tabs.append(el('button', {
        role: 'tab', class: 'tab' + (isActive ? ' active' : ''), 'aria-selected': isActive ? 'true' : 'false',
        text: windowTitle(topw),
        onclick: () => { if (!isActive) send({ action: 'activate', window: topw.id }); },
      }));
    }
    main.append(tabs);
    const stack = byThread.get(active.thread);
    const topw = stack[stack.length - 1];
    if (stack.length > 1) {
      main.append(el('div', { class: 'crumbs', text: stack.map(windowTitle).join('  ›  ') }));
    }
    main.append(windowView(topw));
    main.append(messageView());
    return main;
  }

  // ---- a window ----

  // What names a window: its caption, else the menu entry that started its
  // thread; never the resource label.
  function windowTitle(w) { return plain(w.caption).trim() || w.title || ''; }

  function windowView(w) {
    const children = new Map();
    for (const c of w.controls) {
      const p = c.parent || 0;
      if (!children.has(p)) children.set(p, []);
      children.get(p).push(c);
    }
    const frame = el('section', {
      class: 'window', 'data-window': w.id, 'aria-label': windowTitle(w),
      oncontextmenu: (ev) => {
        const target = ev.target.closest('[data-control]');
        if (!target) return;
        ev.preventDefault();
        send({ action: 'rightclick', window: w.id, control: Number(target.dataset.control) });
      },
    });
    // The design width where the window gives one.
    if (w.width > 0) frame.style.minWidth = Math.min(Math.round(w.width * DLU), 1200) + 'px';
    frame.append(el('h2', { class: 'caption', text: plain(w.caption) },
      el('button', { class: 'close', title: 'Close', 'aria-label': 'Close', text: '×', onclick: () => send({ action: 'close', window: w.id }) })));
    const content = el('div', { class: 'content', id: 'w' + w.id + 'content' });
    layout(content, children.get(0) || [], children, w);
    frame.append(content);
    // The window's closing row of buttons stands below what scrolls, so that
    // it is always in view and nothing lies under it.
    const last = content.querySelector(':scope > .grid > .buttons:last-child');
    if (last) frame.append(el('div', { class: 'footer' }, last));
    // What the window refused and why, until the field is filled.
    frame.append(el('div', { class: 'status-line refusal', role: 'status', hidden: true }));
    showRefusals(frame, w);
    // What the window itself says (a form saved and closed leaves its note here).
    if (w.status) frame.append(el('div', { class: 'status-line note', role: 'status', text: w.status }));
    frame.addEventListener('keydown', (ev) => keyDown(ev, w));
    return frame;
  }

  // Controls in window order on a two-column grid: a prompt and the field
  // after it share a row; what trails a field (its look-up button, its shown
  // description, a unit such as "Days" or "%", "to" and a second field)
  // stays on the field's row; buttons that follow one another form a row;
  // lists, sheets and boxes take the full width.
  function layout(parent, controls, children, w) {
    const grid = el('div', { class: 'grid' });
    parent.append(grid);
    const vis = controls.filter((c) => !c.hidden);
    let buttons = null;
    let i = 0;
    while (i < vis.length) {
      const c = vis[i];
      if (c.kind === 'button') {
        if (!buttons) { buttons = el('div', { class: 'buttons span' }); grid.append(buttons); }
        buttons.append(control(c, children, w));
        i++;
        continue;
      }
      buttons = null;
      if (c.kind === 'prompt' || c.kind === 'label') {
        let j = i + 1;
        // A locator's clear button may stand between its prompt and its entry: it goes after the entry.
        let between = null;
        if (vis[j] && vis[j].kind === 'button' && !plain(vis[j].text) && vis[j + 1] && isRowField(vis[j + 1])) {
          between = vis[j];
          j++;
        }
        const f = vis[j];
        if (f && isRowField(f)) {
          const cell = el('div', { class: 'cell' }, control(f, children, w));
          if (between) cell.append(control(between, children, w));
          i = trailers(cell, vis, j + 1, children, w);
          grid.append(promptLabel(c, w, f), cell);
          continue;
        }
        if (f && (f.kind === 'group' || f.kind === 'panel') && !between) {
          // Prompts written before and after a box that holds only their fields go into the box.
          const kids = (children.get(f.number) || []).filter((k) => !k.hidden);
          const fields = kids.filter(isRowField);
          if (fields.length && fields.length === kids.length) {
            const prompts = [c];
            let k = j + 1;
            while (prompts.length < fields.length && vis[k] && vis[k].kind === 'prompt' && !(vis[k + 1] && isRowField(vis[k + 1]))) {
              prompts.push(vis[k]);
              k++;
            }
            grid.append(groupBox(f, w, (inner) => {
              fields.forEach((fld, n) => {
                const cell = el('div', { class: 'cell' }, control(fld, children, w));
                if (prompts[n]) inner.append(promptLabel(prompts[n], w, fld), cell);
                else inner.append(el('span'), cell);
              });
            }));
            i = k;
            continue;
          }
        }
        grid.append(spanned(control(c, children, w)));
        i++;
        continue;
      }
      if (c.kind === 'string' && c.text) {
        // Strings in a row (column captions above the fields) stay in one row.
        const cell = el('div', { class: 'cell col2 captions' });
        while (i < vis.length && vis[i].kind === 'string' && vis[i].text) cell.append(control(vis[i++], children, w));
        grid.append(cell);
        continue;
      }
      if (isRowField(c) || c.kind === 'check' || c.kind === 'radio') {
        const cell = el('div', { class: 'cell col2' }, control(c, children, w));
        i = c.kind === 'check' || c.kind === 'radio' ? i + 1 : trailers(cell, vis, i + 1, children, w);
        grid.append(cell);
        continue;
      }
      grid.append(spanned(control(c, children, w)));
      i++;
    }
  }
  function spanned(e) { e.classList.add('span'); return e; }
  function promptLabel(c, w, f) {
    const lab = common(el('label', { class: 'prompt' }, caption(c.text)), c, w);
    lab.htmlFor = fieldId(w, f);
    return lab;
  }
  function groupBox(g, w, fill) {
    const fs = el('fieldset', { class: 'group span', id: fieldId(w, g) });
    if (g.text) fs.append(el('legend', {}, caption(g.text)));
    const inner = el('div', { class: 'grid' });
    fill(inner);
    fs.append(inner);
    return common(fs, g, w);
  }
  // Fields that take a row of their own beside a prompt.
  function isRowField(c) {
    return ['entry', 'text', 'spin', 'droplist', 'dropcombo', 'string', 'option'].includes(c.kind);
  }
  // A unit after a field ("Days", "%", "pcs"), or a joining word before a second field ("to").
  function isUnit(c, next) {
    if (c.kind !== 'prompt') return false;
    const t = plain(c.text).trim();
    if (!t || t.endsWith(':') || t.length > 8) return false;
    if (/^(to|and|-|–|\/|x)$/i.test(t)) return true;
    return !(next && isRowField(next));
  }
  function trailers(cell, vis, j, children, w) {
    while (j < vis.length) {
      const t = vis[j];
      if (t.kind === 'button' && (/^\.\.\.$|^…$/.test(plain(t.text)) || !plain(t.text))) cell.append(control(t, children, w));
      else if (t.kind === 'string' && !t.text && t.value !== undefined) cell.append(control(t, children, w));
      else if (['entry', 'droplist', 'dropcombo', 'spin'].includes(t.kind)) cell.append(control(t, children, w));
      else if (isUnit(t, vis[j + 1])) cell.append(common(el('span', { class: 'unit' }, caption(t.text)), t, w));
      else break;
      j++;
    }
    return j;
  }
  function fieldId(w, c) { return 'w' + w.id + 'c' + c.number; }

  function common(e, c, w) {
    e.dataset.control = c.number;
    // The design width, where the window declares one.
    if (c.at && c.at[2] > 0 && ['entry', 'spin', 'dropcombo', 'droplist', 'text'].includes(c.kind)) {
      const inner = e.matches('input,select,textarea') ? e : e.querySelector('input,select,textarea');
      if (inner) inner.style.width = Math.round(c.at[2] * DLU) + 'px';
    }
    if (c.use) e.dataset.use = c.use;
    if (c.tip) e.title = c.tip;
    if (c.disabled || c.usable === false) e.classList.add('disabled');
    if (c.required) e.classList.add('required');
    if (w.focused === c.number) e.classList.add('focused');
    if (needed.has(markKey(w, c)) && e.tagName !== 'SELECT' && e.tagName !== 'TEXTAREA') {
      e.classList.add('needs-value');
      e.append(el('span', { class: 'need-tip', id: fieldId(w, c) + 'need', text: needed.get(markKey(w, c)) }));
    }
    return e;
  }

  function control(c, children, w) {
    const id = fieldId(w, c);
    const off = !!(c.disabled || c.usable === false) || !w.waiting;
    const kids = children.get(c.number) || [];
    switch (c.kind) {
      case 'prompt':
      case 'label':
        return common(el('span', { class: 'prompt' }, caption(c.text)), c, w);
      case 'string':
        return common(el('span', { class: 'string', id }, c.value !== undefined ? String(c.value) : plain(c.text)), c, w);
      case 'entry':
      case 'spin':
      case 'dropcombo': {
        const numeric = /^@[nN]/.test(c.picture || '');
        const shownValue = numeric ? String(c.value || '').trim() : (c.value || '');
        const room = pictureRoom(c.picture);
        // A secret is typed masked; the browser neither fills it in nor keeps it.
        const input = el('input', {
          id, type: c.secret ? 'password' : 'text', value: shownValue, readOnly: !!c.readonly, disabled: off,
          class: numeric ? 'num' : null, 'aria-required': c.required ? 'true' : null,
          autocomplete: c.secret ? 'new-password' : null, spellcheck: c.secret ? 'false' : null,
          size: room ? Math.max(3, Math.min(room.width, 44)) : null,
        });
        input.dataset.original = shownValue;
        const commit = () => {
          if (redrawing) return;
          if (input.value !== input.dataset.original) {
            input.dataset.original = input.value;
            send({ action: 'type', window: w.id, control: c.number, text: input.value });
          }
        };
        input.addEventListener('change', commit);
        // A value put back after a redraw changes nothing the browser tracks: leaving commits it.
        input.addEventListener('blur', commit);
        if (numeric && !c.readonly) selectOnEntry(input);
        // A list's locator moves the list as the user types, once the keys pause.
        if (c.use && c.use.toLowerCase() === '?locator' && !off) {
          input.addEventListener('input', () => {
            clearTimeout(locateTimer);
            locateTimer = setTimeout(() => {
              const now = document.getElementById(id);
              if (!now || now.value === now.dataset.original) return;
              if (document.activeElement === now) keepFocus = id;
              now.dispatchEvent(new Event('change'));
            }, LOCATE_PAUSE);
          });
        }
        if (room) limitInput(input, room);
        markable(input, w, c);
        const box = el('span', { class: 'input ' + c.kind }, input);
        if (c.kind === 'dropcombo' && c.choices) {
          const listId = id + 'l';
          input.setAttribute('list', listId);
          box.append(el('datalist', { id: listId }, ...c.choices.map((t) => el('option', { value: t }))));
        }
        if (c.kind === 'spin') {
          box.append(el('button', { type: 'button', class: 'spin', disabled: off, text: '▲', tabindex: -1, onclick: () => spinStep(input, +1, commit) }),
            el('button', { type: 'button', class: 'spin', disabled: off, text: '▼', tabindex: -1, onclick: () => spinStep(input, -1, commit) }));
        }
        return common(box, c, w);
      }
      case 'text': {
        const t = el('textarea', { id, rows: 4, readOnly: !!c.readonly, disabled: off });
        t.value = c.value || '';
        t.dataset.original = t.value;
        const commitText = () => {
          if (redrawing) return;
          if (t.value !== t.dataset.original) {
            t.dataset.original = t.value;
            send({ action: 'type', window: w.id, control: c.number, text: t.value });
          }
        };
        t.addEventListener('change', commitText);
        t.addEventListener('blur', commitText);
        markable(t, w, c);
        return common(t, c, w);
      }
      case 'button': {
        // A button that shows only an icon in the original gets a sign for it.
        const bare = !plain(c.text);
        const sign = /clear/i.test(c.tip || '') ? '✕' : /sort/i.test(c.tip || '') ? '⇅' : bareWord(c);
        return common(el('button', {
          id, type: 'button', disabled: off, class: 'btn' + (bare ? ' icon-btn' : ''), 'aria-label': bare ? (c.tip || c.use || null) : null,
          onclick: () => send({ action: 'press', window: w.id, control: c.number }),
        }, bare ? sign : caption(c.text)), c, w);
      }
      case 'check': {
        const box = el('input', { id, type: 'checkbox', checked: !!c.checked, disabled: off || !!c.readonly,
          onclick: (ev) => { ev.preventDefault(); send({ action: 'press', window: w.id, control: c.number }); } });
        return common(el('label', { class: 'check' }, box, caption(c.text)), c, w);
      }
      case 'option': {
        const fs = el('fieldset', { class: 'option', id, role: 'radiogroup' });
        if (c.text) fs.append(el('legend', {}, caption(c.text)));
        for (const r of kids) {
          if (r.hidden) continue;
          if (r.kind !== 'radio') { fs.append(control(r, children, w)); continue; }
          const rb = el('input', { type: 'radio', name: id, checked: !!r.checked, disabled: off || !!r.disabled || r.usable === false || !!c.readonly,
            onclick: (ev) => { ev.preventDefault(); send({ action: 'choose', window: w.id, control: c.number, text: r.text }); } });
          fs.append(common(el('label', { class: 'radio' }, rb, caption(r.text)), r, w));
        }
        return common(fs, c, w);
      }
      case 'radio':
        return common(el('label', { class: 'radio' }, el('input', { type: 'radio', checked: !!c.checked, disabled: off,
          onclick: (ev) => { ev.preventDefault(); send({ action: 'press', window: w.id, control: c.number }); } }), caption(c.text)), c, w);
      case 'droplist': {
        const s = el('select', { id, disabled: off || !!c.readonly, 'aria-required': c.required ? 'true' : null });
        const choices = c.choices || [];
        let chosen = -1;
        choices.forEach((t, k) => {
          const rowNo = (c.firstRow || 1) + k;
          const sel = c.selected ? (c.rows ? rowNo === c.selected : k + 1 === c.selected) : String(t).trim() === String(c.value || '').trim();
          if (sel) chosen = k;
          s.append(el('option', { value: String(k), text: t }));
        });
        if (chosen < 0) s.prepend(el('option', { value: '', text: c.value || '' }));
        s.value = chosen >= 0 ? String(chosen) : '';
        markable(s, w, c);
        s.addEventListener('change', () => {
          const k = Number(s.value);
          if (!Number.isNaN(k) && choices[k] !== undefined) send({ action: 'choose', window: w.id, control: c.number, text: choices[k] });
        });
        return common(s, c, w);
      }
      case 'list':
      case 'combo':
        return common(listView(c, w, off), c, w);
      case 'sheet': {
        const box = el('div', { class: 'sheet', id });
        const bar = el('div', { class: 'sheet-tabs', role: 'tablist' });
        const tabs = kids.filter((k) => k.kind === 'tab');
        tabs.forEach((t, k) => {
          if (t.hidden) return;
          const current = (c.selected || 1) === k + 1;
          bar.append(common(el('button', {
            id: fieldId(w, t), type: 'button', role: 'tab', class: 'sheet-tab' + (current ? ' current' : ''), 'aria-selected': current ? 'true' : 'false',
            disabled: off || !!t.disabled,
            onclick: () => { if (!current) send({ action: 'tab', window: w.id, control: c.number, tab: k + 1 }); },
          }, caption(t.text)), t, w));
        });
        box.append(bar);
        const current = tabs[(c.selected || 1) - 1];
        if (current) {
          const page = el('div', { class: 'sheet-page', role: 'tabpanel' });
          layout(page, children.get(current.number) || [], children, w);
          box.append(page);
        }
        return common(box, c, w);
      }
      case 'group':
      case 'panel': {
        const fs = el('fieldset', { class: 'group', id });
        if (c.text) fs.append(el('legend', {}, caption(c.text)));
        layout(fs, kids, children, w);
        return common(fs, c, w);
      }
      case 'image':
        return common(el('span', { class: 'image', role: 'img', 'aria-label': c.text || c.use || 'image', title: c.tip || c.value || '',
          onclick: () => { if (!off) send({ action: 'press', window: w.id, control: c.number }); } }), c, w);
      case 'region':
        return common(el('span', { class: 'region', onclick: () => { if (!off) send({ action: 'press', window: w.id, control: c.number }); } }), c, w);
      case 'progress':
        return common(el('progress', { max: 100, value: Number(c.value) || 0 }), c, w);
      case 'box':
      case 'line':
        return common(el('hr', { class: c.kind }), c, w);
      default:
        return common(el('span', { class: 'unknown', text: plain(c.text) || c.value || '' }), c, w);
    }
  }

  // Entering a number field selects what it holds, so typing replaces it;
  // a cursor put back by a redraw keeps where it was.
  function selectOnEntry(input) {
    let fresh = false;
    input.addEventListener('focus', () => {
      if (framing && input.dataset.original !== input.value) return;
      input.select();
      fresh = true;
    });
    input.addEventListener('mouseup', (ev) => { if (fresh) { ev.preventDefault(); fresh = false; } });
    input.addEventListener('blur', () => { fresh = false; });
  }

  // A picture button without a sign of its own shows the word its tip
  // starts with ("Insert a day": Insert).
  function bareWord(c) {
    const m = /^\s*([A-Za-z]+)/.exec(c.tip || '');
    return m ? m[1][0].toUpperCase() + m[1].slice(1) : '•';
  }

  // ---- what an entry holds ----

  const DATE_WIDTHS = [0, 8, 10, 12, 18, 8, 10, 9, 11, 8, 10, 6, 8, 5, 7, 5, 7, 10, 10];
  const TIME_WIDTHS = [0, 5, 4, 7, 8, 6, 10];
  // The room a picture gives: strings count UTF-8 bytes as the field stores
  // them, the other pictures the characters they show.
  function pictureRoom(picture) {
    const p = String(picture || '');
    let m;
    if ((m = /^@[sS](\d+)/.exec(p))) return { max: Number(m[1]), width: Number(m[1]), bytes: true };
    if ((m = /^@[nN][^0-9]*(\d+)/.exec(p))) return { max: Number(m[1]), width: Number(m[1]) };
    if ((m = /^@[dD](\d+)/.exec(p)) && DATE_WIDTHS[Number(m[1])]) return { max: DATE_WIDTHS[Number(m[1])], width: DATE_WIDTHS[Number(m[1])] };
    if ((m = /^@[tT](\d+)/.exec(p)) && TIME_WIDTHS[Number(m[1])]) return { max: TIME_WIDTHS[Number(m[1])], width: TIME_WIDTHS[Number(m[1])] };
    if ((m = /^@([pPkK])(.*)\1/.exec(p))) return { max: [...m[2]].length, width: [...m[2]].length };
    return null;
  }
  const utf8 = new TextEncoder();
  function roomTaken(room, v) { return room.bytes ? utf8.encode(v).length : [...v].length; }

  // Keystrokes and pastes that would not fit are refused whole, with a sign.
  function limitInput(input, room) {
    let good = input.value;
    const refuse = () => {
      const what = room.bytes ? room.max + (room.max === 1 ? ' character' : ' characters') : room.max + ' characters';
      input.classList.add('full');
      input.setAttribute('aria-errormessage', '');
      const box = input.parentElement;
      if (box && !box.querySelector('.full-tip')) box.append(el('span', { class: 'full-tip', role: 'note', text: 'At most ' + what }));
      announce('At most ' + what);
    };
    const clear = () => {
      input.classList.remove('full');
      const t = input.parentElement && input.parentElement.querySelector('.full-tip');
      if (t) t.remove();
    };
    input.addEventListener('beforeinput', (ev) => {
      if (!ev.inputType || !ev.inputType.startsWith('insert') || ev.isComposing) return;
      const data = ev.data !== null && ev.data !== undefined ? ev.data
        : (ev.dataTransfer ? ev.dataTransfer.getData('text/plain') : '');
      const a = input.selectionStart ?? input.value.length;
      const b = input.selectionEnd ?? a;
      const next = input.value.slice(0, a) + (data || '') + input.value.slice(b);
      if (roomTaken(room, next) > room.max) { ev.preventDefault(); refuse(); } else clear();
    });
    input.addEventListener('input', () => {
      // What got past the check above (an input method) is taken back, not cut.
      if (roomTaken(room, input.value) > room.max) { input.value = good; refuse(); } else good = input.value;
    });
    input.addEventListener('blur', clear);
  }

  // ---- required entries left empty ----

  const needed = new Map();  // "window:control" the frame refused as empty -> the tip shown
  const markKey = (w, c) => w.id + ':' + c.number;
  function blank(c) {
    const v = String(c.value === undefined ? '' : c.value).trim();
    return v === '' || (/^@[nN]/.test(c.picture || '') && /^-?0*([.,]0*)?$/.test(v));
  }
  function showRefusals(frame, w) {
    const line = frame && frame.querySelector(':scope > .status-line.refusal');
    if (!line) return;
    const why = [...needed.entries()].filter(([k]) => k.startsWith(w.id + ':')).map(([, v]) => v);
    line.textContent = why.join('; ');
    line.hidden = !why.length;
  }
  function markable(e, w, c) {
    const key = markKey(w, c);
    if (needed.has(key) && !blank(c)) needed.delete(key);
    if (!needed.has(key)) return;
    e.classList.add('invalid');
    e.setAttribute('aria-invalid', 'true');
    e.setAttribute('aria-describedby', fieldId(w, c) + 'need');
    e.title = needed.get(key);
    const unmark = () => {
      if (!String(e.value || '').trim()) return;
      needed.delete(key);
      e.classList.remove('invalid');
      e.removeAttribute('aria-invalid');
      e.removeAttribute('aria-describedby');
      e.title = c.tip || '';
      const t = document.getElementById(fieldId(w, c) + 'need');
      if (t) t.remove();
      showRefusals(e.closest('section.window'), w);
    };
    e.addEventListener('input', unmark);
    e.addEventListener('change', unmark);
  }
  // After a press or a key in a window that stays: the cursor put on a
  // required entry that is empty is the frame's refusal; so is the cursor
  // moved to any empty entry by the window's OK.
  function markRefusal(action, before) {
    const w = state && state.windows.find((x) => x.id === state.active);
    if (!w || w.id !== action.window || !w.waiting || !w.focused || (state.messages && state.messages.length)) return;
    const c = w.controls[w.focused - 1];
    if (!c || !blank(c) || !['entry', 'spin', 'dropcombo', 'text', 'droplist'].includes(c.kind)) return;
    const was = before && before.windows.find((x) => x.id === w.id);
    const ok = okButton(w);
    const byOk = action.action === 'press' && ok && action.control === ok.number;
    const moved = was && was.focused !== w.focused;
    if (!(byOk && (c.required || moved)) && !(moved && c.required)) return;
    if (needed.has(markKey(w, c))) return;
    const prompt = promptOf(w, c);
    const why = prompt ? prompt + ' is required' : 'A value is needed';
    needed.set(markKey(w, c), why);
    announce(why);
  }
  // A typed value the window cleared without a word (a code its lookup did
  // not find) is marked as a refusal too, naming what was typed.
  function markCleared(action) {
    const text = String(action.text || '').trim();
    if (!text || !state || (state.messages && state.messages.length)) return;
    const w = state.windows.find((x) => x.id === action.window);
    const c = w && w.waiting && w.controls[action.control - 1];
    if (!c || !blank(c) || /^@[nN]/.test(c.picture || '') || !['entry', 'dropcombo'].includes(c.kind)) return;
    needed.set(markKey(w, c), '\u201c' + text + '\u201d was not found');
    const prompt = promptOf(w, c);
    announce('\u201c' + text + '\u201d was not found' + (prompt ? ': ' + prompt : ''));
  }
  function promptOf(w, c) {
    for (let n = c.number - 2; n >= 0; n--) {
      const p = w.controls[n];
      if (p.kind === 'prompt') return plain(p.text).replace(/:\s*$/, '');
      if (p.kind !== 'button') break;
    }
    return '';
  }
  function announce(text) {
    live.textContent = '';
    setTimeout(() => { live.textContent = text; }, 30);
  }

  function spinStep(input, dir, commit) {
    const n = Number(String(input.value).replace(/,/g, '')) || 0;
    input.value = String(n + dir);
    commit();
  }

  // Lists show the rows the host sends for the part in view and page
  // through the rest by asking for it.
  function listView(c, w, off) {
    const cols = (c.columns || []).filter((col) => col.width !== 0);
    const table = el('table', { class: 'list', tabindex: off ? -1 : 0, id: fieldId(w, c), 'aria-rowcount': c.totalRows >= 0 ? c.totalRows : null });
    const head = el('tr');
    let total = 0;
    for (const col of cols) {
      const th = el('th', {
        class: 'align-' + (col.align || 'L'),
        onclick: () => { if (!off) send({ action: 'header', window: w.id, control: c.number, column: col.number }); },
        title: plain(col.header) || null,
      }, el('span', { class: 'head' }, caption(col.header)));
      if (!off) columnHandles(th, col, table, w, c);
      // Each column as wide as the list's format gives it, grown only as far
      // as its header and the values in view need; a text column may give
      // room up later (fitColumns), down to its header.
      const base = Math.round((col.width > 0 ? col.width : 40) * DLU);
      const need = columnRoom(col, c.rows || []);
      const px = Math.max(28, base, need);
      th.style.width = px + 'px';
      // What the column may give up when the list is wider than its window.
      if (wholeValues(col)) {
        th.dataset.whole = Math.max(28, need);
      } else {
        const least = Math.max(28, Math.ceil(textWidth(plain(col.header), true)) + 14);
        th.dataset.part = Math.max(least, Math.min(px, base));
        th.dataset.soft = Math.max(least, Math.min(px, base, 110));
      }
      total += px;
      head.append(th);
    }
    if (total > 0) table.style.width = total + 'px';
    table.style.minWidth = total + 'px';
    table.append(el('thead', {}, head));
    const tbody = el('tbody');
    (c.rows || []).forEach((r, k) => {
      const pos = (c.firstRow || 1) + k;
      const tr = el('tr', {
        class: pos === c.selected ? 'selected' : null, 'aria-rowindex': pos,
        onclick: () => { if (!off && pos !== c.selected) send({ action: 'pickrow', window: w.id, control: c.number, row: pos }); },
        ondblclick: () => { if (!off) send({ action: 'doubleclick', window: w.id, control: c.number, row: pos }); },
      });
      if (r.colour) tr.dataset.colour = r.colour;
      for (const col of cols) {
        const cell = r.cells[col.number - 1];
        const td = el('td', { class: 'align-' + (col.align || 'L') });
        const icon = r.icons && r.icons[col.number - 1];
        if (icon) td.append(el('span', { class: 'row-icon', title: icon, 'data-icon': icon }));
        // An icon column's value only chooses the icon: it is not drawn as text.
        const text = cellText(col, cell);
        if (!col.icon) td.append(text);
        // A text that may be cut is whole in its tip.
        if (!col.icon && !wholeValues(col) && text.trim()) td.title = text.trim();
        tr.append(td);
      }
      tbody.append(tr);
    });
    table.append(tbody);
    const scroll = (how) => send({ action: 'scroll', window: w.id, control: c.number, scroll: how });
    table.addEventListener('keydown', (ev) => {
      const map = { ArrowUp: 'up', ArrowDown: 'down', PageUp: 'pageup', PageDown: 'pagedown', Home: 'top', End: 'bottom' };
      if (map[ev.key] && !ev.ctrlKey && !ev.altKey && !ev.shiftKey) {
        ev.preventDefault();
        ev.stopPropagation();
        if (!off) scroll(map[ev.key]);
        return;
      }
      // Typing while the list has the cursor goes to the locator.
      const locator = byUse(w, '?LOCATOR');
      if (!off && ev.key.length === 1 && ev.key !== ' ' && !ev.ctrlKey && !ev.altKey && !ev.metaKey && usable(locator)) {
        const input = focusTarget(w, locator);
        if (!input || input.readOnly) return;
        ev.preventDefault();
        ev.stopPropagation();
        input.focus();
        input.select();
        document.execCommand('insertText', false, ev.key);
      }
    });
    table.addEventListener('wheel', (ev) => {
      if (off) return;
      ev.preventDefault();
      scroll(ev.deltaY > 0 ? 'down' : 'up');
    }, { passive: false });
    const rowsHeld = c.totalRows;
    const first = c.firstRow || 1;
    const shown = (c.rows || []).length;
    const pager = el('div', { class: 'pager' },
      el('button', { type: 'button', disabled: off, text: '«', title: 'First row', onclick: () => scroll('top') }),
      el('button', { type: 'button', disabled: off, text: '▲', title: 'Page up', onclick: () => scroll('pageup') }),
      el('span', { class: 'count', text: pagerText(c, shown, first, rowsHeld) }),
      el('button', { type: 'button', disabled: off, text: '▼', title: 'Page down', onclick: () => scroll('pagedown') }),
      el('button', { type: 'button', disabled: off, text: '»', title: 'Last row', onclick: () => scroll('bottom') }));
    // The id keeps the list's own scroll across a redraw.
    const box = el('div', { class: 'list-box' }, el('div', { class: 'list-scroll', id: fieldId(w, c) + 'rows' }, table), pager);
    if (isPicker(w) && !selectButton(w)) box.append(el('div', { class: 'status-line', text: 'Double-click or press Enter to select' }));
    return box;
  }

  // The pixels a column needs for its header and, for numbers, dates and
  // times, for every character its picture can show.
  const ruler = document.createElement('canvas').getContext('2d');
  function textWidth(text, bold) {
    ruler.font = (bold ? 'bold ' : '') + '12.5px ' + getComputedStyle(document.documentElement).fontFamily;
    return ruler.measureText(text).width;
  }
  // The user moves a column by dragging its header onto another, and sizes it
  // by dragging its right edge; the host keeps the layout where the list saves it.
  function columnHandles(th, col, table, w, c) {
    th.draggable = true;
    th.dataset.column = col.number;
    th.addEventListener('dragstart', (ev) => {
      ev.dataTransfer.setData('text/x-column', String(col.number));
      ev.dataTransfer.effectAllowed = 'move';
    });
    th.addEventListener('dragover', (ev) => {
      if (ev.dataTransfer.types.includes('text/x-column')) { ev.preventDefault(); ev.dataTransfer.dropEffect = 'move'; }
    });
    th.addEventListener('drop', (ev) => {
      const from = Number(ev.dataTransfer.getData('text/x-column'));
      if (!from) return;
      ev.preventDefault();
      if (from !== col.number) send({ action: 'movecolumn', window: w.id, control: c.number, from, to: col.number });
    });
    const edge = el('span', { class: 'col-edge', title: 'Drag to size the column', draggable: 'false' });
    edge.addEventListener('click', (ev) => ev.stopPropagation());
    edge.addEventListener('dragstart', (ev) => ev.preventDefault());
    edge.addEventListener('pointerdown', (ev) => {
      ev.preventDefault();
      ev.stopPropagation();
      th.draggable = false;
      const x0 = ev.clientX;
      const w0 = th.getBoundingClientRect().width;
      const t0 = table.getBoundingClientRect().width;
      const widthAt = (x) => Math.max(16, Math.round(w0 + x - x0));
      const move = (e) => {
        const px = widthAt(e.clientX);
        th.style.width = px + 'px';
        table.style.width = table.style.minWidth = (t0 - w0 + px) + 'px';
      };
      const up = (e) => {
        document.removeEventListener('pointermove', move);
        document.removeEventListener('pointerup', up);
        th.draggable = true;
        // The click that ends the drag is no header click.
        const swallow = (k) => { k.stopPropagation(); k.preventDefault(); };
        document.addEventListener('click', swallow, { capture: true, once: true });
        setTimeout(() => document.removeEventListener('click', swallow, { capture: true }), 0);
        if (Math.abs(e.clientX - x0) < 2) return;
        send({ action: 'sizecolumn', window: w.id, control: c.number, column: col.number, width: Math.max(1, Math.round(widthAt(e.clientX) / DLU)) });
      };
      document.addEventListener('pointermove', move);
      document.addEventListener('pointerup', up);
    });
    th.append(edge);
  }

  // Numbers, dates, times and codes of a few characters are never cut.
  function wholeValues(col) {
    const p = col.picture || '';
    const s = /^@[sS](\d+)/.exec(p);
    return col.icon || /^@[nNdDtTpPkK]/.test(p) || (s && Number(s[1]) <= 5);
  }
  // Numbers come padded to their picture's room: the digits are what is shown.
  function cellText(col, cell) {
    const text = cell === undefined ? '' : String(cell);
    return /^@[nNdDtT]/.test(col.picture || '') ? text.trim() : text;
  }
  // The room a column's header and its values in view need; a text grows so
  // far only up to 240 pixels (its tip shows the rest).
  function columnRoom(col, rows) {
    const head = Math.ceil(textWidth(plain(col.header), true)) + 14;
    // An icon column holds its icon and header; it draws no text.
    if (col.icon) return Math.max(head, 30);
    let px = 0;
    for (const r of rows) px = Math.max(px, Math.ceil(textWidth(cellText(col, r.cells[col.number - 1]).trimEnd(), false)) + 14);
    return Math.max(head, wholeValues(col) ? px : Math.min(px, 240));
  }

  // A list wider than its window gives up room so that it fits: first what
  // numbers and dates have beyond their values in view, then what texts grew
  // past their design width, last the texts (names, references) down to a
  // short width; past that the list scrolls. Each column gives in proportion
  // to what it has above its floor.
  function fitColumns(frame) {
    const floors = [(th) => th.dataset.whole, (th) => th.dataset.part, (th) => th.dataset.soft];
    for (const table of frame.querySelectorAll('table.list')) {
      const scroller = table.parentElement;
      let total = parseFloat(table.style.width) || table.offsetWidth;
      let over = table.offsetWidth - scroller.clientWidth;
      for (const floor of floors) {
        if (over <= 0) break;
        const heads = [...table.querySelectorAll('thead th')].filter((th) => floor(th) !== undefined);
        const slack = heads.map((th) => Math.max(0, parseFloat(th.style.width) - Number(floor(th))));
        const all = slack.reduce((a, b) => a + b, 0);
        if (all <= 0) continue;
        const give = Math.min(over, all);
        heads.forEach((th, k) => {
          const was = parseFloat(th.style.width);
          const px = Math.max(Number(floor(th)), was - Math.ceil(give * slack[k] / all));
          total -= was - px;
          over -= was - px;
          th.style.width = px + 'px';
        });
      }
      table.style.width = total + 'px';
      table.style.minWidth = total + 'px';
    }
  }

  // ---- keys ----

  const usable = (c) => c && !c.hidden && !c.disabled && c.usable !== false;
  const byUse = (w, use) => w.controls.find((c) => c.use && c.use.toLowerCase() === use.toLowerCase());
  // The window's buttons by what they do: OK (the default) and Cancel.
  // Where the rows in view stand. A list read a page at a time knows whether
  // there is more before and after; a position or total only where it says so.
  function pagerText(c, shown, first, rowsHeld) {
    const p = c.pager;
    if (!p) return shown ? first + '–' + (first + shown - 1) + (rowsHeld >= 0 ? ' of ' + rowsHeld : '') : (rowsHeld === 0 ? 'no rows' : '');
    if (!p.count) return p.more_before || p.more_after ? '' : 'no rows';
    let text = p.first ? p.first + '–' + (p.first + p.count - 1) : p.count + (p.count === 1 ? ' row' : ' rows');
    if (p.total !== undefined) text += ' of ' + p.total;
    else if (p.more_before && p.more_after) text += ', more before and after';
    else if (p.more_before) text += ', more before';
    else if (p.more_after) text += ', more after';
    return text;
  }

  function namedButton(w, uses, texts) {
    const found = uses.map((u) => byUse(w, u)).find((c) => c && c.kind === 'button' && usable(c))
      || w.controls.find((c) => c.kind === 'button' && usable(c) && texts.includes(plain(c.text).trim().toLowerCase()));
    return found || null;
  }
  const okButton = (w) => namedButton(w, ['?OK', '?OkButton', '?Save'], ['ok', 'save']);
  const cancelButton = (w) => namedButton(w, ['?Cancel', '?CancelButton'], ['cancel']);
  const selectButton = (w) => namedButton(w, ['?SELECT'], ['select']);
  const listOf = (w) => w.controls.find((c) => c.kind === 'list' && usable(c));
  // A list window opened over another of its thread to pick from.
  function isPicker(w) {
    if (!byUse(w, '?SELECT') || !listOf(w)) return false;
    const stack = state.windows.filter((x) => x.thread === w.thread);
    return stack.length > 1 && stack[stack.length - 1].id === w.id;
  }

  // The controls the cursor visits, in window order.
  function tabStops(w) {
    const stops = [];
    for (const c of w.controls) {
      if (!usable(c) || c.skip) continue;
      if (!['entry', 'spin', 'dropcombo', 'text', 'droplist', 'check', 'radio', 'button', 'list', 'combo'].includes(c.kind)) continue;
      const e = focusTarget(w, c);
      if (e && !e.disabled && e.offsetParent !== null) stops.push(e);
    }
    return stops;
  }
  function focusTarget(w, c) {
    const e = document.getElementById(fieldId(w, c));
    if (!e) {
      // Radios have no id of their own: the checked one of the option, else its first.
      if (c.kind === 'radio' && c.parent) {
        const fs = document.getElementById(fieldId(w, { number: c.parent }));
        return fs ? fs.querySelector('input:checked') || fs.querySelector('input') : null;
      }
      return null;
    }
    return e.matches('input,select,textarea,button,table') ? e : e.querySelector('input,select,textarea,button,table');
  }

  // What the cursor's entry holds goes to the host before a key acts.
  function commitActive() {
    const a = document.activeElement;
    if (a && (a.tagName === 'INPUT' || a.tagName === 'TEXTAREA') && a.type !== 'checkbox' && a.type !== 'radio'
        && a.dataset.original !== undefined && a.value !== a.dataset.original) {
      a.dispatchEvent(new Event('change'));
    }
  }
  // Dialog units of the window's design to pixels at the font shown.
  const DLU = 1.75;
  const FKEY = /^F([1-9]|1[01])$/;
  // Keys that the window gets instead of the browser.
  function keyDown(ev, w) {
    if (!w.waiting || document.body.classList.contains('working')) {
      // Nothing reaches a window that does not wait; the browser keeps its own keys (F5, copying).
      const typing = /INPUT|TEXTAREA|SELECT/.test(ev.target.tagName) && !ev.ctrlKey && !ev.metaKey;
      if (typing || ['Enter', 'Escape', 'Tab', 'Insert', 'Delete'].includes(ev.key) || FKEY.test(ev.key) || ev.altKey) ev.preventDefault();
      return;
    }
    const target = ev.target.closest('[data-control]');
    const ctl = target ? Number(target.dataset.control) : undefined;
    const tag = ev.target.tagName;
    const inList = !!ev.target.closest('table.list');
    const mods = (ev.shiftKey ? 0x100 : 0) + (ev.ctrlKey ? 0x200 : 0) + (ev.altKey ? 0x400 : 0);
    const stop = () => { ev.preventDefault(); ev.stopPropagation(); };
    if (ev.key === 'Tab' && !ev.ctrlKey && !ev.altKey) {
      const stops = tabStops(w);
      if (!stops.length) return;
      stop();
      const at = stops.indexOf(ev.target);
      const next = at < 0 ? (ev.shiftKey ? stops.length - 1 : 0) : (at + (ev.shiftKey ? -1 : 1) + stops.length) % stops.length;
      commitActive();
      stops[next].focus();
      return;
    }
    if (ev.altKey && !ev.ctrlKey && /^Key[A-Z]$|^Digit[0-9]$/.test(ev.code)) {
      const letter = ev.code.slice(-1).toLowerCase();
      const c = w.controls.find((x) => usable(x) && accel(x.text) === letter
        && (x.kind !== 'tab' || document.getElementById(fieldId(w, { number: x.parent }))));
      if (!c) return;
      stop();
      commitActive();
      if (c.kind === 'prompt' || c.kind === 'label') {
        const f = w.controls.slice(c.number).find((x) => usable(x) && x.kind !== 'prompt' && focusTarget(w, x));
        if (f) focusTarget(w, f).focus();
      } else if (c.kind === 'tab') {
        const tabs = w.controls.filter((x) => x.parent === c.parent && x.kind === 'tab');
        sendAfter(w, { action: 'tab', window: w.id, control: c.parent, tab: tabs.indexOf(c) + 1 });
      } else if (c.kind === 'radio' && c.parent) {
        sendAfter(w, { action: 'choose', window: w.id, control: c.parent, text: c.text });
      } else if (['button', 'check', 'radio', 'image', 'region'].includes(c.kind)) {
        sendAfter(w, { action: 'press', window: w.id, control: c.number });
      } else {
        const e = focusTarget(w, c);
        if (e) e.focus();
      }
      return;
    }
    if (ev.key === 'Escape' && !mods) {
      stop();
      const cancel = cancelButton(w);
      if (cancel) send({ action: 'press', window: w.id, control: cancel.number });
      else if (listOf(w)) send({ action: 'key', window: w.id, key: KEY.Esc, control: ctl });
      else send({ action: 'close', window: w.id });
      return;
    }
    if (ev.key === 'Enter' && !mods) {
      if (tag === 'TEXTAREA' || tag === 'BUTTON') return;  // a new line; the button itself
      stop();
      if (inList) {
        const sel = selectButton(w);
        const list = w.controls[(ctl || 0) - 1];
        if (isPicker(w) && sel) send({ action: 'press', window: w.id, control: sel.number });
        else if (isPicker(w) && list && list.selected > 0) send({ action: 'doubleclick', window: w.id, control: ctl, row: list.selected });
        else send({ action: 'key', window: w.id, key: KEY.Enter, control: ctl });
        return;
      }
      commitActive();
      const ok = okButton(w);
      if (ok) sendAfter(w, { action: 'press', window: w.id, control: ok.number });
      else if (isPicker(w) && listOf(w)) {
        // Enter in a picker without OK (its locator, say) picks the row highlighted once the typing is taken.
        send(() => {
          const now = state && state.windows.find((x) => x.id === w.id);
          const list = now && now.waiting && listOf(now);
          if (!list || !(list.selected > 0) || (state.messages && state.messages.length)) return null;
          const sel = selectButton(now);
          return sel ? { action: 'press', window: w.id, control: sel.number }
            : { action: 'doubleclick', window: w.id, control: list.number, row: list.selected };
        });
      } else sendAfter(w, { action: 'key', window: w.id, key: KEY.Enter, control: ctl });
      return;
    }
    let code = 0;
    if (ev.ctrlKey && ev.key === 'F8') code = KEY.CtrlF8;
    else if (ev.ctrlKey && !ev.altKey && (ev.key === 'h' || ev.key === 'H')) code = KEY.CtrlH;
    else if (ev.ctrlKey && ev.key === "'") code = KEY.History;
    else if (FKEY.test(ev.key) && !ev.altKey) code = 111 + Number(ev.key.slice(1)) + mods;
    else if (ev.key === 'Insert') code = KEY.Insert + mods;
    else if (ev.key === 'Delete' && !(tag === 'INPUT' || tag === 'TEXTAREA')) code = KEY.Delete + mods;
    if (!code) return;
    stop();
    commitActive();
    const action = { action: 'key', window: w.id, key: code };
    if (ctl) action.control = ctl;
    sendAfter(w, action);
  }
  function accel(text) {
    const m = /&([^&])/.exec(String(text || '').replace(/&&/g, ''));
    return m ? m[1].toLowerCase() : '';
  }

  // ---- prints ----

  function viewOnly(p) { return !p.printable && !p.downloadable; }
  function printTitle(p) { return p.title || (p.direct ? 'Direct print' : 'Print'); }
  function pdfUrl(p) { return '/api/pdf/' + encodeURIComponent(p.id); }

  function closePreview() {
    const was = previewId;
    previewId = null;
    previewRoot.replaceChildren();
    document.body.classList.remove('view-only', 'previewing');
    if (was && stage === 'ready') { frameFocus = ''; focusControl(''); }
  }

  // Shows a print beside the windows: a print that may be printed or saved
  // in the browser's own PDF viewer, with Print and Save; a view-only print
  // as pictures of its pages, with neither. With `print` the print dialog
  // opens as soon as the PDF has loaded.
  function showPrint(p, print) {
    if (previewId === p.id && !print) return;
    closePreview();
    previewId = p.id;
    document.body.classList.add('previewing');
    const only = viewOnly(p);
    const bar = el('div', { class: 'preview-bar' }, el('span', { class: 'preview-title', text: printTitle(p) }),
      el('span', { class: 'spacer' }));
    const body = el('div', { class: 'preview-body' });
    let frame = null;
    if (only) {
      document.body.classList.add('view-only');
      bar.append(el('span', { class: 'preview-note', text: 'View only: this print may not be printed or saved.' }));
      const pages = el('div', { class: 'preview-pages', oncontextmenu: (ev) => ev.preventDefault(), ondragstart: (ev) => ev.preventDefault() });
      if (!p.pages) pages.append(el('p', { class: 'error', text: 'The print cannot be shown.' }));
      for (let n = 1; n <= (p.pages || 0); n++) {
        pages.append(el('img', { class: 'preview-page', src: pdfUrl(p) + '/page/' + n, alt: 'Page ' + n + ' of ' + p.pages,
          loading: n > 2 ? 'lazy' : 'eager', draggable: 'false' }));
      }
      body.append(pages);
    } else {
      frame = el('iframe', { class: 'preview-pdf', src: pdfUrl(p), title: printTitle(p) });
      if (p.printable) bar.append(el('button', { type: 'button', class: 'btn preview-print', text: 'Print', onclick: () => printFrame(frame) }));
      if (p.downloadable) bar.append(el('a', { class: 'btn preview-save', href: pdfUrl(p) + '?download=1', download: '', text: 'Save' }));
      body.append(frame);
    }
    bar.append(el('button', { type: 'button', class: 'btn preview-close', text: 'Close', onclick: closePreview }));
    const panel = el('section', {
      class: 'preview' + (only ? ' view-only' : ''), role: 'dialog', 'aria-modal': 'true', tabindex: -1, 'aria-label': 'Print: ' + printTitle(p), 'data-print': p.id,
      onkeydown: (ev) => { if (ev.key === 'Escape') { ev.preventDefault(); ev.stopPropagation(); closePreview(); } },
    }, bar, body);
    // Over the window, which keeps its size; a click beside it closes it.
    const shade = el('div', { class: 'preview-shade', onclick: (ev) => { if (ev.target === shade) closePreview(); } }, panel);
    previewRoot.append(shade);
    setTimeout(() => { const c = panel.querySelector('.preview-close'); if (c && previewId === p.id) c.focus(); }, 0);
    if (print && frame && p.printable) {
      frame.addEventListener('load', () => setTimeout(() => printFrame(frame), 250), { once: true });
    }
  }

  function printFrame(frame) {
    try {
      frame.contentWindow.focus();
      frame.contentWindow.print();
      frame.dataset.printed = String(Number(frame.dataset.printed || 0) + 1);
    } catch (e) {
      notice = 'The browser did not open its print dialog; use Print in the preview.';
      render();
    }
  }

  // ---- message boxes ----

  function messageView() {
    const m = state && state.messages && state.messages.length ? state.messages[state.messages.length - 1] : null;
    if (!m) return el('span');
    const answer = (b) => send({ action: 'answer', button: b });
    const buttons = m.buttons.map((b) => el('button', {
      type: 'button', class: 'btn' + (b === m.default ? ' default' : ''), 'data-button': b, text: b, onclick: () => answer(b),
    }));
    const dialog = el('div', {
      class: 'modal' + (m.stop ? ' stop' : ''), role: 'alertdialog', 'aria-modal': 'true', 'aria-label': m.title || 'Message',
      onkeydown: (ev) => {
        if (ev.key === 'Escape') {
          const esc = ['Cancel', 'No', 'Ignore', 'Ok'].find((b) => m.buttons.includes(b));
          if (esc) { ev.preventDefault(); answer(esc); }
        }
      },
    },
    el('div', { class: 'modal-title', text: m.title || '' }),
    el('div', { class: 'modal-body' },
      m.icon ? el('span', { class: 'msg-icon icon-' + m.icon, 'aria-hidden': 'true' }) : null,
      el('div', { class: 'modal-text' }, ...(m.lines && m.lines.length ? m.lines : String(m.text).split('|')).map((l) => el('p', { text: l })))),
    el('div', { class: 'buttons' }, ...buttons));
    setTimeout(() => {
      const d = dialog.querySelector('.default') || dialog.querySelector('button');
      if (d) d.focus();
    }, 0);
    return el('div', { class: 'overlay' }, dialog);
  }

  // The cursor follows the frame when the frame moves it; otherwise it stays
  // where the user put it (a render replaces the elements).
  let frameFocus = '';
  // Focus moves the user made (clicks, Tab), counted, and their count when
  // the last action went out.
  let userMoves = 0;
  let sentMoves = 0;
  // The entry whose text the last action sent: it went out as the user left it.
  let sentTyping = '';
  let framing = false;
  document.addEventListener('focusin', () => { if (!framing) userMoves++; });
  // Focus moves at once, in the same task as the redraw: a key typed while a
  // reply is drawn would otherwise land on the page and be lost.
  function focusControl(had, caret) {
    framing = true;
    try { moveFocus(had, caret); } finally { framing = false; }
  }
  function moveFocus(had, caret) {
    if (keepFocus) {
      // The user types on into the locator: the cursor stays, whatever the window focused.
      const e = document.getElementById(keepFocus);
      keepFocus = '';
      if (e && !e.disabled && had === e.id) {
        const w = state && state.windows.find((x) => x.id === state.active);
        if (w && w.focused) frameFocus = w.id + ':' + w.focused;
        e.focus({ preventScroll: true });
        if (caret) { try { e.setSelectionRange(Math.min(caret[0], e.value.length), Math.min(caret[1], e.value.length)); } catch (x) { /* not text */ } }
        return;
      }
    }
    const restore = () => {
      const e = had && document.getElementById(had);
      if (e && !e.disabled) e.focus({ preventScroll: true });
    };
    if (!state || stage !== 'ready' || view !== 'work') { restore(); return; }
    if (state.messages && state.messages.length) return;
    if (previewId) return;
    const w = state.windows.find((x) => x.id === state.active);
    if (!w || !w.waiting || !w.focused) { restore(); return; }
    const key = w.id + ':' + w.focused;
    if (key === frameFocus && had) { restore(); return; }
    frameFocus = key;
    const held = had && document.getElementById(had);
    const left = sentTyping && held && held.closest('[data-control]')
      && sentTyping !== w.id + ':' + held.closest('[data-control]').dataset.control;
    if ((userMoves > sentMoves || left) && held && !held.disabled && held.closest('section.window[data-window="' + w.id + '"]')) { restore(); return; }
    const target = w.controls[w.focused - 1] || { number: w.focused };
    const inner = focusTarget(w, target);
    if (inner) inner.focus();
    else if (!showTabOf(w, target)) restore();
  }

  // A control on a sheet's page not shown: its page is asked for, and the
  // cursor goes to the control once it is shown.
  function showTabOf(w, c) {
    for (let p = c && c.parent; p;) {
      const t = w.controls[p - 1];
      if (!t) return false;
      if (t.kind === 'tab' && t.parent) {
        const sheet = w.controls[t.parent - 1];
        const tabs = w.controls.filter((x) => x.parent === t.parent && x.kind === 'tab');
        const k = tabs.indexOf(t) + 1;
        if (sheet && (sheet.selected || 1) !== k && w.waiting) {
          frameFocus = '';
          send({ action: 'tab', window: w.id, control: sheet.number, tab: k });
          return true;
        }
      }
      p = t.parent;
    }
    return false;
  }

  // ---- administration ----

  let adminData = null;
  let adminUser = '';

  function adminView() {
    const main = el('main', { class: 'admin' });
    if (notice) main.append(el('div', { class: 'notice', role: 'alert', text: notice }));
    if (!adminData) {
      main.append(el('p', { text: 'Loading…' }));
      call('GET', '/api/admin').then((r) => {
        if (r.status === 200) adminData = r.data; else notice = r.data.error;
        render();
      });
      return main;
    }
    const op = (body) => enqueue(async () => {
      const r = await call('POST', '/api/admin', body);
      notice = r.status === 200 ? '' : r.data.error;
      const fresh = await call('GET', '/api/admin');
      if (fresh.status === 200) adminData = fresh.data;
      render();
    });
    // Users
    const table = el('table', { class: 'users' }, el('thead', {}, el('tr', {},
      ...['Login', 'Name', 'Level', 'Group', 'Site range', 'Entity range', 'Sites', 'Entities', 'Enabled', ''].map((h) => el('th', { text: h })))));
    const tb = el('tbody');
    for (const u of adminData.users) {
      const level = el('input', { value: String(u.level), size: 2, onchange: (ev) => op({ op: 'level', login: u.login, level: Number(ev.target.value) }) });
      const group = el('input', { value: u.group, size: 10, onchange: (ev) => op({ op: 'group', login: u.login, group: ev.target.value }) });
      const ranges = (a, b, kind) => {
        const x = el('input', { value: u[a], size: 7 });
        const y = el('input', { value: u[b], size: 7 });
        const save = () => op({ op: 'ranges', login: u.login, site1: kind === 's' ? x.value : u.site1, site2: kind === 's' ? y.value : u.site2,
          entity1: kind === 'e' ? x.value : u.entity1, entity2: kind === 'e' ? y.value : u.entity2 });
        x.onchange = save; y.onchange = save;
        return el('span', {}, x, ' – ', y);
      };
      const listInput = (field, opname) => el('input', { value: u[field].join(' '), size: 14,
        onchange: (ev) => op({ op: opname, login: u.login, [field]: ev.target.value.split(/[\s,]+/).filter(Boolean) }) });
      tb.append(el('tr', {},
        el('td', { text: u.login }),
        el('td', { text: (u.firstName + ' ' + u.lastName).trim() }),
        el('td', {}, level), el('td', {}, group),
        el('td', {}, ranges('site1', 'site2', 's')), el('td', {}, ranges('entity1', 'entity2', 'e')),
        el('td', {}, listInput('sites', 'sites')), el('td', {}, listInput('entities', 'entities')),
        el('td', {}, el('input', { type: 'checkbox', checked: u.enabled, onchange: (ev) => op({ op: ev.target.checked ? 'enable' : 'disable', login: u.login }) })),
        el('td', {}, el('button', { type: 'button', text: 'Password…', onclick: () => {
          const p = window.prompt('New password for ' + u.login);
          if (p) op({ op: 'password', login: u.login, password: p });
        } }), ' ', el('button', { type: 'button', text: 'Grants', onclick: () => { adminUser = u.login; render(); } }))));
    }
    table.append(tb);
    main.append(el('h2', { text: 'Logins' }), table);
    // New login
    const nl = el('input', { placeholder: 'login', maxlength: 12, size: 12 });
    const nf = el('input', { placeholder: 'first name', size: 12 });
    const nla = el('input', { placeholder: 'last name', size: 12 });
    const nv = el('input', { placeholder: 'level', size: 2, value: '1' });
    const ng = el('input', { placeholder: 'group', size: 10 });
    const np = el('input', { placeholder: 'password', type: 'password', size: 12, autocomplete: 'new-password' });
    main.append(el('form', { class: 'add-user', onsubmit: (ev) => {
      ev.preventDefault();
      op({ op: 'add', login: nl.value, firstName: nf.value, lastName: nla.value, level: Number(nv.value) || 0, group: ng.value, password: np.value });
    } }, nl, nf, nla, nv, ng, np, el('button', { type: 'submit', text: 'Add login' })));
    // Grants of one login
    if (adminUser) {
      main.append(el('h2', { text: 'Grants of ' + adminUser }));
      for (const r of adminData.rights) {
        const mask = (r.grants && r.grants[adminUser]) || 0;
        const groupMask = (r.groupGrants && r.groupGrants[adminUser]) || 0;
        const group = (adminData.users.find((u) => u.login === adminUser) || {}).group || '';
        const line = el('div', { class: 'grant' }, el('strong', { text: r.name + ': ' }));
        r.items.forEach((label, k) => {
          if (!label) return;
          const own = (mask >>> k) & 1;
          // What the group gives is shown as held; it is granted and withdrawn on the group.
          const viaGroup = !own && ((groupMask >>> k) & 1);
          line.append(el('label', { class: 'check' + (viaGroup ? ' via-group' : ''), title: viaGroup ? 'Granted to the group ' + group : own ? 'Granted to ' + adminUser : null },
            el('input', { type: 'checkbox', checked: !!(own || viaGroup), disabled: !!viaGroup, 'data-from': own ? 'login' : viaGroup ? 'group' : null,
              onchange: (ev) => op({ op: ev.target.checked ? 'grant' : 'withdraw', login: adminUser, rightsName: r.name, item: k + 1 }) }),
            label, viaGroup ? el('span', { class: 'muted', text: ' (' + group + ')' }) : null));
        });
        main.append(line);
      }
    }
    return main;
  }

  // The control with the cursor is always in view. A list taller than the
  // window is left where it stands while any of it shows: a click on one of
  // its rows must not move the rows under the pointer.
  document.addEventListener('focusin', (ev) => {
    const t = ev.target;
    if (t && t.matches && t.matches('table.list')) {
      const box = t.closest('.content');
      const a = t.getBoundingClientRect(), b = box ? box.getBoundingClientRect() : null;
      if (b && a.bottom > b.top && a.top < b.bottom) return;
    }
    if (t && t.closest && t.closest('section.window') && typeof t.scrollIntoView === 'function') t.scrollIntoView({ block: 'nearest', inline: 'nearest' });
  });

  document.addEventListener('keydown', (ev) => {
    // A view-only print is not printed or saved through the browser either.
    if (document.body.classList.contains('view-only') && (ev.ctrlKey || ev.metaKey) && /^[psPS]$/.test(ev.key)) {
      ev.preventDefault();
      return;
    }
    // The browser's own shortcuts that the windows use stay with the windows.
    if ((ev.ctrlKey && (ev.key === 'h' || ev.key === 'H' || ev.key === 'F8' || ev.key === "'")) || /^F([1-9]|1[01])$/.test(ev.key)) {
      if (stage === 'ready') ev.preventDefault();
    }
    // Keys with the cursor nowhere (a click on the page) belong to the window shown.
    if ((ev.target === document.body || ev.target === document.documentElement) && stage === 'ready' && view === 'work' && state
        && !previewId && !(state.messages && state.messages.length)) {
      const w = state.windows.find((x) => x.id === state.active);
      if (w && document.querySelector('section.window[data-window="' + w.id + '"]')) keyDown(ev, w);
    }
  });

  boot();
})();
