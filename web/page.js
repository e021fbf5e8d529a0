// The page as a view of the window's presenter, which runs in the core: this
// shows what the presenter tells it in the page's elements, keeps and gives
// the browser's services (clipboard, storage, address bar), and hands every
// event to the presenter by the number its control carries. It decides
// nothing: every word, limit, place, focus and link is the presenter's.
const byId = (id) => document.getElementById(id);
// What the page takes from the design (written into it at build time).
const pageDesign = JSON.parse(byId("kelmora-design").textContent);
// Where kept characters live in the browser: the text the core keeps them as.
const keptStorageKey = "kelmora.kept.v1";

// A modal message: focus on OK, Escape or Enter closes it, the page behind
// takes neither clicks nor keys meanwhile. A question has a second button,
// Cancel, which Escape presses and which has the focus first. `closed(answer)`
// hears how it closed.
function createDialog(closed) {
  const backdrop = byId("backdrop");
  const box = byId("message");
  const text = byId("message-text");
  const ok = byId("message-ok");
  const cancel = byId("message-cancel");
  const okWords = ok.textContent;
  let asking = false;
  let quiet = false;
  const close = (answer) => {
    if (backdrop.hidden) return;
    backdrop.hidden = true;
    if (!quiet) closed(asking, answer);
  };
  ok.addEventListener("click", () => close(true));
  cancel.addEventListener("click", () => close(false));
  box.addEventListener("keydown", (event) => {
    if (event.key === "Escape" || event.key === "Enter") {
      event.preventDefault();
      event.stopPropagation();
      close(event.key === "Enter" && document.activeElement !== cancel);
    } else if (event.key === "Tab") {
      event.preventDefault();  // the dialog's buttons are its only stops
      if (!cancel.hidden) (document.activeElement === ok ? cancel : ok).focus();
    }
  });
  // A click behind the message hands the keyboard back to it.
  backdrop.addEventListener("mousedown", (event) => {
    if (!box.contains(event.target)) {
      event.preventDefault();
      (cancel.hidden ? ok : cancel).focus();
    }
  });
  const open = (message, okText, question) => {
    text.textContent = message;
    ok.textContent = okText;
    cancel.hidden = !question;
    asking = question;
    quiet = false;
    backdrop.hidden = false;
    (question ? cancel : ok).focus();
  };
  return {
    isOpen: () => !backdrop.hidden,
    show: (message) => open(message, okWords, false),
    ask: (question, answer) => open(question, answer, true),
    dismiss() {
      quiet = true;
      close(false);
    },
  };
}

// The elements the presenter's controls are: the design's and the sections'
// are in the document; a further sighting's and a kept character's are made
// here as they come.
function element(name) {
  return byId(name);
}

// A line that says what just happened is emptied first, so that the same
// words twice are read out twice.
function say(target, text) {
  target.textContent = "";
  if (text) requestAnimationFrame(() => {
    target.textContent = text;
  });
}

function setWords(target, control) {
  if (control.caption && !["INPUT", "TD", "DD"].includes(target.tagName) &&
      target.getAttribute("role") !== "status" && target.getAttribute("role") !== "alert") {
    target.textContent = control.caption;
  }
  if (control.spoken && (target.tagName === "INPUT" || target.tagName === "BUTTON")) {
    target.setAttribute("aria-label", control.spoken);
  } else if (control.spoken && target.tagName === "DD") {
    target.title = control.spoken;  // a definition takes no label
  }
  if (control.maxLength > 0) target.maxLength = control.maxLength;
  target.hidden = !control.shown;
  if (target.tagName === "BUTTON") target.disabled = !control.enabled;
  target.dataset.control = control.code;
}

function newControl(tag, control, attributes = {}) {
  const made = document.createElement(tag);
  made.id = control.name;
  for (const [name, value] of Object.entries(attributes)) made.setAttribute(name, value);
  setWords(made, control);
  return made;
}

// A further sighting as its controls say: its heading, a labelled box for its
// level and each stat's value, its remove button, and its ranges.
function sightingItem(n, controls, columns) {
  const mine = (role) => controls.filter((c) => c.role === role && c.n === n);
  const item = document.createElement("li");
  item.className = "sighting";
  item.dataset.sighting = n;
  const fieldset = document.createElement("fieldset");
  fieldset.append(newControl("legend", mine("sightingHeading")[0]));
  const boxes = document.createElement("div");
  boxes.className = "boxes";
  for (const box of mine("sightingBox")) {
    const label = document.createElement("label");
    const heading = document.createElement("span");
    heading.textContent = columns.find((c) => c.field === box.field)?.caption ?? "";
    label.append(heading, newControl("input", box, { type: "text", autocomplete: "off", spellcheck: "false" }));
    boxes.append(label);
  }
  const ranges = document.createElement("dl");
  ranges.className = "ranges";
  const labels = mine("rangeLabel").sort((a, b) => a.stat - b.stat);
  mine("sightingRange").sort((a, b) => a.stat - b.stat).forEach((range, i) => {
    const line = document.createElement("div");
    line.append(newControl("dt", labels[i]), newControl("dd", range));
    ranges.append(line);
  });
  fieldset.append(boxes, newControl("button", mine("removeSighting")[0], { type: "button", class: "remove" }), ranges);
  item.append(fieldset);
  return item;
}

function keptItem(n, controls) {
  const mine = (role) => controls.find((c) => c.role === role && c.n === n);
  const item = document.createElement("li");
  item.dataset.kept = n;
  const actions = document.createElement("span");
  actions.className = "actions";
  actions.append(newControl("button", mine("openKept"), { type: "button", class: "open" }), " ",
    newControl("button", mine("deleteKept"), { type: "button", class: "delete" }));
  item.append(newControl("span", mine("keptName"), { class: "name" }), " ", actions);
  return item;
}

// The sections as laid out: the document's controls updated, a sighting's
// and a kept character's made or gone.
function layOut(controls) {
  const list = byId("sighting-list");
  const columns = controls.filter((c) => c.role === "sightingColumn");
  const sightings = new Set(controls.filter((c) => c.role === "sightingHeading" && c.n > 1).map((c) => c.n));
  for (const item of [...list.querySelectorAll("li[data-sighting]")]) {
    if (!sightings.has(Number(item.dataset.sighting))) item.remove();
  }
  for (const n of [...sightings].sort((a, b) => a - b)) {
    if (!list.querySelector(`li[data-sighting="${n}"]`)) list.append(sightingItem(n, controls, columns));
  }
  const kept = byId("kept-list");
  const names = controls.filter((c) => c.role === "keptName");
  kept.replaceChildren(...names.map((c) => keptItem(c.n, controls)));
  for (const control of controls) {
    const target = element(control.name);
    if (target) setWords(target, control);
  }
  const shown = (role) => controls.find((c) => c.role === role)?.shown;
  byId("levels-rows").closest(".table-frame").hidden = !shown("levelsTable");
  byId("link-fallback").hidden = !shown("linkBox");
}

function showRows(rows) {
  const cell = (tag, text) => {
    const made = document.createElement(tag);
    made.textContent = text;
    return made;
  };
  byId("levels-rows").replaceChildren(...rows.map((row) => {
    const tr = document.createElement("tr");
    if (row.own) tr.classList.add("own");
    const head = cell("th", row.cells[0]);
    head.scope = "row";
    tr.append(head);
    if (row.cells.slice(2).every((text) => text === "")) {
      // A row that shows nothing says why across the stats' columns.
      const why = cell("td", row.cells[1]);
      why.colSpan = 4;
      why.className = "row-error";
      tr.append(why);
    } else {
      tr.append(...row.cells.slice(1).map((text) => cell("td", text)));
    }
    const actions = document.createElement("td");
    if (row.remove) actions.append(newControl("button", row.remove, { type: "button", class: "remove" }));
    tr.append(actions);
    return tr;
  }));
}

function showGrowth(chart) {
  const figure = byId("growth");
  figure.hidden = !chart;
  byId("growth-summary").textContent = chart ? chart.summary : "";
  if (chart) drawGrowthChart(byId("img_growth"), chart);
}

// The browser's storage for kept characters: "refused" where it is off,
// private or full.
function storage() {
  try {
    return window.localStorage;
  } catch {
    return null;
  }
}
function storeState() {
  const store = storage();
  if (!store) return "refused";
  try {
    return store.getItem(keptStorageKey) === null ? "nothing" : "text";
  } catch {
    return "refused";
  }
}
function storeWrite(text) {
  try {
    storage().setItem(keptStorageKey, text);
    return 1;
  } catch {
    return 0;
  }
}
function storeSetAside(tag) {
  try {
    const store = storage();
    const aside = `${keptStorageKey}.${tag}`;
    store.setItem(aside, store.getItem(keptStorageKey));
    store.removeItem(keptStorageKey);
    return aside;
  } catch {
    return null;
  }
}

// The page's address where it carries a character: the whole, since a text
// in the character may hold a further "#".
const address = () => (location.hash ? location.href : "");

function startKelmora() {
  const client = byId("client");
  const busy = { count: 0 };
  // While anything is under way (the core starting, a copy, an event), the
  // page says so, and that it is idle again when done: tests wait for that.
  const working = (delta) => {
    busy.count += delta;
    document.body.toggleAttribute("data-busy", busy.count > 0);
  };
  let page = null;
  let core = null;
  const waiting = [];
  // Each event to the presenter, in order; those before the core is ready
  // run as soon as it is.
  const send = (event) => {
    if (page !== null) {
      event(core, page);
      return;
    }
    working(1);
    waiting.push(event);
  };
  const texts = (text) => {
    const units = core._malloc(2 * text.length + 2);
    for (let k = 0; k < text.length; k++) core.HEAPU16[(units >> 1) + k] = text.charCodeAt(k);
    return units;
  };
  const withText = (entry, text) => (c, p) => {
    const units = texts(text);
    try {
      c[entry](p, units, text.length);
    } finally {
      c._free(units);
    }
  };

  const dialog = createDialog((question, answer) => send((c, p) => {
    if (question) c._kelmora_page_answered(p, answer ? 1 : 0);
    else c._kelmora_page_message_closed(p);
  }));
  const view = {
    text: (name) => element(name)?.value,
    setText({ name, text }) {
      const target = element(name);
      if (!target) return;
      if (target.tagName === "INPUT") target.value = text;
      else if (target.getAttribute("role") === "status") say(target, text);
      else target.textContent = text;
    },
    layOut,
    showRows,
    showGrowth,
    focus({ name, select }) {
      const target = element(name);
      if (!target) return;
      target.focus();
      if (select && target.select) target.select();
    },
    showMessage: (message) => dialog.show(message),
    ask: ({ question, answer }) => dialog.ask(question, answer),
    closeMessage: () => dialog.dismiss(),
    copy(text) {
      working(1);
      const done = (ok) => {
        send((c, p) => c._kelmora_page_copied(p, ok ? 1 : 0));
        working(-1);
      };
      if (!navigator.clipboard?.writeText) setTimeout(() => done(false), 0);
      else navigator.clipboard.writeText(text).then(() => done(true), () => done(false));
    },
    storeState,
    storeText() {
      try {
        return storage()?.getItem(keptStorageKey) ?? "";
      } catch {
        return "";
      }
    },
    storeWrite,
    storeSetAside,
    now: () => Date.now(),
    linkTo: (fragment) => `${location.href.split("#")[0]}#${fragment}`,
    showAddress(fragment) {
      try {
        history.replaceState(history.state, "", fragment === null ? location.href.split("#")[0] : `#${fragment}`);
      } catch {
        // A browser that limits how often the address changes keeps the last one.
      }
    },
  };
  // The hooks the core calls: texts in, JSON texts for the rest.
  const hooks = {};
  for (const [name, hook] of Object.entries(view)) {
    const takesText = ["text", "storeState", "storeText", "storeWrite", "storeSetAside", "now", "linkTo"].includes(name);
    hooks[name] = takesText ? hook : (json) => hook(JSON.parse(json));
  }

  // The core is fetched and compiled once the boxes are on the screen (the
  // first frame painted); the boxes take input meanwhile.
  working(1);
  requestAnimationFrame(() => setTimeout(() => {
    loadKelmoraCore().then((instance) => {
      core = instance;
      core.pageView = hooks;
      page = core._kelmora_page_open();
      withText("_kelmora_page_start", address())(core, page);
      byId("sections").hidden = false;
      performance.mark("kelmora-core-ready");
      document.body.dataset.ready = "true";
      for (const event of waiting.splice(0)) {
        event(core, page);
        working(-1);
      }
      fit();
      working(-1);
    }, () => {
      // Nothing the page offers works without the core: it says so, once.
      byId("no-core").hidden = false;
      working(-1);
    });
  }, 0));

  const codeOf = (target) => Number(target.dataset.control);
  document.addEventListener("click", (event) => {
    const button = event.target.closest("button[data-control]");
    if (button && !dialog.isOpen()) send((c, p) => c._kelmora_page_pressed(p, codeOf(button)));
  });
  document.addEventListener("keydown", (event) => {
    // Alt and the button's access key anywhere, as its underlined letter
    // promises; one Calculate per press.
    const calculate = byId("btn_calc");
    if (event.altKey && !event.ctrlKey && !event.metaKey && event.code === `Key${calculate.dataset.accessKey}`) {
      event.preventDefault();
      if (!event.repeat) send((c, p) => c._kelmora_page_pressed(p, pageDesign.calculate));
      return;
    }
    const box = event.target.closest?.("input[data-control]");
    if (event.key === "Enter" && box && !dialog.isOpen()) {
      event.preventDefault();
      send((c, p) => c._kelmora_page_entered(p, codeOf(box)));
    }
  });
  // A box's text changed and left: the address follows what the page shows.
  document.addEventListener("change", (event) => {
    if (event.target.matches?.("input[data-control]")) send((c, p) => c._kelmora_page_edited(p));
  });
  window.addEventListener("hashchange", () => {
    if (location.hash) send(withText("_kelmora_page_open_link", address()));
  });
  window.addEventListener("storage", (event) => {
    if (event.key === null || event.key === keptStorageKey) send((c, p) => c._kelmora_page_kept_changed(p));
  });
  // The chart's width, once the frame has settled: a chart laid out inside
  // the observer's callback would resize what it observes again.
  const frame = byId("growth-frame");
  let chartWidth = 0;
  new ResizeObserver(() => {
    working(1);
    requestAnimationFrame(() => {
      const width = Math.floor(frame.clientWidth);
      if (width > 0 && width !== chartWidth) {
        chartWidth = width;
        send((c, p) => c._kelmora_page_chart_resized(p, width));
      }
      working(-1);
    });
  }).observe(frame);

  // Once the core is there to apply the design's fitting rule.
  const desktop = window.matchMedia(`(min-width: ${pageDesign.narrowMaxWidth + 1}px)`);
  const fit = () => fitCaptions(client, desktop.matches);
  desktop.addEventListener("change", () => {
    if (core) fit();
  });
}

// Where a wider face stands in for the design's, the window's font shrinks by
// the design's fitting rule, one size for every caption and box, as the
// desktop windows do. The narrow layout has room to spare, and its own sizes.
async function fitCaptions(client, designLayout) {
  client.style.fontSize = "";
  if (!designLayout) return;
  const captioned = [...client.querySelectorAll(".captioned")];
  const overflows = (e) => e.scrollWidth > e.clientWidth || e.scrollHeight > e.clientHeight;
  const points = await fitPointSize((size) => {
    client.style.fontSize = `${size}pt`;
    return !captioned.some(overflows);
  });
  client.style.fontSize = points === pageDesign.pointSize ? "" : `${points}pt`;
}

startKelmora();
