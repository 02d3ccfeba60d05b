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

  async function call(method, path, body) {
    const opts = { method, headers: {}, credentials: 'same-origin' };
    if (body !== undefined) {
      opts.headers['Content-Type'] = 'application/json';
      opts.body = JSON.stringify(body);
    }
    let res;
    try {
      res = await fetch(path, opts);
    } catch (e) {
      return { status: 0, data: { ok: false, error: 'The host does not answer.' } };
    }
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
  function enqueue(fn) {
    queue = queue.then(fn).catch((e) => { notice = String(e); render(); });
    return queue;
  }

  function takeReply(data) {
    if (data.state) state = data.state;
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
    if (r.status === 200) takeReply(r.data);
  }

  function send(action) {
    return enqueue(async () => {
      const r = await call('POST', '/api/event', action);
      if (r.data.state) { takeReply(r.data); return; }
      if (r.status === 401) return;
      // Refused before it reached a window (a window that has closed meanwhile): show what stands now.
      const error = r.data.error || 'Refused.';
      const s = await call('GET', '/api/state');
      if (s.data.state) takeReply(s.data);
      notice = error;
      render();
    });
  }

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
      takeReply(s.data);
    }
  }

  // ---- views ----

  function render() {
    app.replaceChildren();
    if (stage === 'login') app.append(loginView());
    else if (stage === 'context') app.append(contextView());
    else app.append(workView());
    if (busy) app.append(el('div', { class: 'busy', role: 'status' }, el('div', { class: 'busy-box', text: BUSY_TEXT })));
    focusControl();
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
        onclick: () => enqueue(async () => { const r = await call('POST', '/api/reload', {}); takeReply(r.data); }) }),
      el('button', { id: 'logout-button', text: 'Log out', onclick: logout }));
    const body = el('div', { class: 'body' }, menuView(), view === 'admin' ? adminView() : stacksView());
    return el('div', { class: 'work' }, top, body);
  }

  function menuView() {
    const nav = el('nav', { class: 'menu', 'aria-label': 'Menu' });
    if (!menu.length) nav.append(el('p', { class: 'muted', text: 'No procedures on the menu yet.' }));
    for (const g of menu) {
      const d = el('details', { open: true }, el('summary', { text: g.group }));
      for (const e of g.entries) {
        d.append(el('button', {
          class: 'menu-entry', 'data-procedure': e.procedure, disabled: !e.enabled,
          title: e.enabled ? e.procedure : e.procedure + ': no access',
          onclick: () => enqueue(async () => {
            view = 'work';
            const r = await call('POST', '/api/open', { procedure: e.procedure });
            if (r.data.state) takeReply(r.data); else { notice = r.data.error; render(); }
          }),
        }, caption(e.caption)));
      }
      nav.append(d);
    }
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
        text: plain(topw.caption) || topw.label,
        onclick: () => { if (!isActive) send({ action: 'activate', window: topw.id }); },
      }));
    }
    main.append(tabs);
    const stack = byThread.get(active.thread);
    const topw = stack[stack.length - 1];
    if (stack.length > 1) {
      main.append(el('div', { class: 'crumbs', text: stack.map((w) => plain(w.caption)).join('  ›  ') }));
    }
    main.append(windowView(topw));
    main.append(messageView());
    return main;
  }

  // ---- a window ----

  function windowView(w) {
    const children = new Map();
    for (const c of w.controls) {
      const p = c.parent || 0;
      if (!children.has(p)) children.set(p, []);
      children.get(p).push(c);
    }
    const frame = el('section', {
      class: 'window', 'data-window': w.id, 'aria-label': plain(w.caption),
      oncontextmenu: (ev) => {
        const target = ev.target.closest('[data-control]');
        if (!target) return;
        ev.preventDefault();
        send({ action: 'rightclick', window: w.id, control: Number(target.dataset.control) });
      },
    });
    frame.append(el('h2', { class: 'caption', text: plain(w.caption) },
      el('button', { class: 'close', title: 'Close', 'aria-label': 'Close', text: '×', onclick: () => send({ action: 'close', window: w.id }) })));
    const content = el('div', { class: 'content' });
    layout(content, children.get(0) || [], children, w);
    frame.append(content);
    frame.addEventListener('keydown', (ev) => keyDown(ev, w));
    return frame;
  }

  // Controls in window order: a prompt sits beside the field after it,
  // buttons that follow one another form a row, lists take the full width.
  function layout(parent, controls, children, w) {
    let row = null;
    let i = 0;
    while (i < controls.length) {
      const c = controls[i];
      if (c.hidden) { i++; continue; }
      if (c.kind === 'button') {
        if (!row) { row = el('div', { class: 'buttons' }); parent.append(row); }
        row.append(control(c, children, w));
        i++;
        continue;
      }
      row = null;
      let next = controls[i + 1];
      // A locator's clear button may stand between its prompt and its entry: it goes after the entry.
      let between = null;
      if (c.kind === 'prompt' && next && next.kind === 'button' && !plain(next.text) && controls[i + 2] && isField(controls[i + 2].kind)) {
        between = next;
        next = controls[i + 2];
      }
      if (c.kind === 'prompt' && next && !next.hidden && isField(next.kind)) {
        const line = el('div', { class: 'field' });
        const lab = el('label', { class: 'prompt' }, caption(c.text));
        lab.htmlFor = fieldId(w, next);
        line.append(lab, control(next, children, w));
        if (between && !between.hidden) line.append(control(between, children, w));
        // A field may be followed by its look-up button and its shown description.
        let j = i + (between ? 3 : 2);
        while (j < controls.length && !controls[j].hidden && isTrailer(controls[j], controls)) {
          line.append(control(controls[j], children, w));
          j++;
        }
        parent.append(line);
        i = j;
        continue;
      }
      parent.append(control(c, children, w));
      i++;
    }
  }
  function isField(kind) {
    return ['entry', 'text', 'spin', 'droplist', 'dropcombo', 'combo', 'string', 'check', 'option', 'list'].includes(kind);
  }
  function isTrailer(c) {
    return (c.kind === 'button' && (/^\.\.\.$|^…$/.test(plain(c.text)) || !plain(c.text))) || (c.kind === 'string' && !c.text && c.value !== undefined);
  }
  function fieldId(w, c) { return 'w' + w.id + 'c' + c.number; }

  function common(e, c, w) {
    e.dataset.control = c.number;
    if (c.use) e.dataset.use = c.use;
    if (c.tip) e.title = c.tip;
    if (c.disabled || c.usable === false) e.classList.add('disabled');
    if (c.required) e.classList.add('required');
    if (w.focused === c.number) e.classList.add('focused');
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
        const input = el('input', {
          id, type: 'text', value: shownValue, readOnly: !!c.readonly, disabled: off,
          class: numeric ? 'num' : null, 'aria-required': c.required ? 'true' : null,
        });
        input.dataset.original = shownValue;
        const commit = () => {
          if (input.value !== input.dataset.original) {
            input.dataset.original = input.value;
            send({ action: 'type', window: w.id, control: c.number, text: input.value });
          }
        };
        input.addEventListener('change', commit);
        input.addEventListener('keydown', (ev) => {
          if (ev.key === 'Enter') { ev.preventDefault(); ev.stopPropagation(); commit(); }
        });
        input.addEventListener('focus', () => { if (w.focused !== c.number) lastFocus = c.number; });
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
        t.addEventListener('change', () => {
          if (t.value !== t.dataset.original) send({ action: 'type', window: w.id, control: c.number, text: t.value });
        });
        return common(t, c, w);
      }
      case 'button': {
        // A button that shows only an icon in the original gets a sign for it.
        const bare = !plain(c.text);
        const sign = /clear/i.test(c.tip || '') ? '✕' : /sort/i.test(c.tip || '') ? '⇅' : '•';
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
        const s = el('select', { id, disabled: off || !!c.readonly });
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
            type: 'button', role: 'tab', class: 'sheet-tab' + (current ? ' current' : ''), 'aria-selected': current ? 'true' : 'false',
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
    // Widths come in dialog units; about 1.7 pixels each reads like the original.
    let total = 0;
    for (const col of cols) {
      const th = el('th', {
        class: 'align-' + (col.align || 'L'),
        onclick: () => { if (!off) send({ action: 'header', window: w.id, control: c.number, column: col.number }); },
      }, caption(col.header));
      if (col.width > 0) { th.style.width = Math.round(col.width * 1.7) + 'px'; total += Math.round(col.width * 1.7); }
      head.append(th);
    }
    if (total > 0) table.style.width = total + 'px';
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
        td.append(cell === undefined ? '' : String(cell));
        tr.append(td);
      }
      tbody.append(tr);
    });
    table.append(tbody);
    const scroll = (how) => send({ action: 'scroll', window: w.id, control: c.number, scroll: how });
    table.addEventListener('keydown', (ev) => {
      const map = { ArrowUp: 'up', ArrowDown: 'down', PageUp: 'pageup', PageDown: 'pagedown', Home: 'top', End: 'bottom' };
      if (map[ev.key] && !ev.ctrlKey && !ev.altKey) {
        ev.preventDefault();
        ev.stopPropagation();
        if (!off) scroll(map[ev.key]);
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
      el('span', { class: 'count', text: shown ? first + '–' + (first + shown - 1) + (rowsHeld >= 0 ? ' of ' + rowsHeld : '') : (rowsHeld === 0 ? 'no rows' : '') }),
      el('button', { type: 'button', disabled: off, text: '▼', title: 'Page down', onclick: () => scroll('pagedown') }),
      el('button', { type: 'button', disabled: off, text: '»', title: 'Last row', onclick: () => scroll('bottom') }));
    return el('div', { class: 'list-box' }, el('div', { class: 'list-scroll' }, table), pager);
  }

  let lastFocus = 0;

  // Keys that the window gets instead of the browser.
  function keyDown(ev, w) {
    if (!w.waiting) return;
    const target = ev.target.closest('[data-control]');
    const ctl = target ? Number(target.dataset.control) : undefined;
    let code = 0;
    if (ev.ctrlKey && ev.key === 'F8') code = KEY.CtrlF8;
    else if (ev.ctrlKey && (ev.key === 'h' || ev.key === 'H')) code = KEY.CtrlH;
    else if (ev.ctrlKey && ev.key === "'") code = KEY.History;
    else if (/^F([1-9]|1[01])$/.test(ev.key) && !ev.altKey) code = 111 + Number(ev.key.slice(1)) + (ev.ctrlKey ? 0x200 : 0) + (ev.shiftKey ? 0x100 : 0);
    else if (ev.key === 'Insert') code = KEY.Insert;
    else if (ev.key === 'Delete' && !(target && /INPUT|TEXTAREA/.test(ev.target.tagName))) code = KEY.Delete;
    else if (ev.key === 'Escape') code = KEY.Esc;
    else if (ev.key === 'Enter' && !(target && /TEXTAREA|BUTTON/.test(ev.target.tagName))) code = KEY.Enter;
    if (!code) return;
    ev.preventDefault();
    ev.stopPropagation();
    const action = { action: 'key', window: w.id, key: code };
    if (ctl) action.control = ctl;
    send(action);
  }

  // ---- prints ----

  function viewOnly(p) { return !p.printable && !p.downloadable; }
  function printTitle(p) { return p.title || (p.direct ? 'Direct print' : 'Print'); }
  function pdfUrl(p) { return '/api/pdf/' + encodeURIComponent(p.id); }

  function closePreview() {
    previewId = null;
    previewRoot.replaceChildren();
    document.body.classList.remove('view-only', 'previewing');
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
      class: 'preview' + (only ? ' view-only' : ''), role: 'dialog', 'aria-label': 'Print: ' + printTitle(p), 'data-print': p.id,
      onkeydown: (ev) => { if (ev.key === 'Escape') { ev.preventDefault(); ev.stopPropagation(); closePreview(); } },
    }, bar, body);
    previewRoot.append(panel);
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

  function focusControl() {
    if (!state || stage !== 'ready' || view !== 'work') return;
    if (state.messages && state.messages.length) return;
    const w = state.windows.find((x) => x.id === state.active);
    if (!w || !w.waiting || !w.focused) return;
    const e = document.getElementById(fieldId(w, { number: w.focused }));
    if (e && typeof e.focus === 'function') {
      const inner = e.matches('input,select,textarea,button,table') ? e : e.querySelector('input,select,textarea,button,table');
      if (inner) setTimeout(() => inner.focus(), 0);
    }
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
        const line = el('div', { class: 'grant' }, el('strong', { text: r.name + ': ' }));
        r.items.forEach((label, k) => {
          if (!label) return;
          const bit = (mask >>> k) & 1;
          line.append(el('label', { class: 'check' }, el('input', { type: 'checkbox', checked: !!bit,
            onchange: (ev) => op({ op: ev.target.checked ? 'grant' : 'withdraw', login: adminUser, rightsName: r.name, item: k + 1 }) }), label));
        });
        main.append(line);
      }
    }
    return main;
  }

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
  });

  boot();
})();
