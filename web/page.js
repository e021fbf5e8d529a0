// The page's behaviour. Its boxes are in the document from the first paint
// (written at build time from the design tables); this script adapts the
// browser's events to the commands and shows their answers. Captions,
// messages, results and every number come from C++.
const byId = (id) => document.getElementById(id);
// What the page takes from the design (written into it at build time): the
// Calculate button, the box for a new level, the design's font size and the
// narrow layout's width.
const pageDesign = JSON.parse(byId("kelmora-design").textContent);

function startKelmora() {
  // The core is fetched and compiled once the boxes are on the screen (the
  // first frame painted), or at the first press if that comes sooner; the
  // boxes take input meanwhile.
  let started = null;
  const core = () =>
    (started ??= loadKelmoraCore().then((instance) => {
      performance.mark("kelmora-core-ready");
      document.body.dataset.ready = "true";
      return instance;
    }));
  requestAnimationFrame(() => setTimeout(core, 0));
  const client = byId("client");
  const boxes = new Map([...client.querySelectorAll("input")].map((box) => [box.id, box]));
  // The input boxes in the order the command reads them: their focus order.
  const inputs = [...client.querySelectorAll("input:not([readonly])")];
  const form = {
    getText: (name) => boxes.get(name)?.value,
    setText: (name, text) => {
      boxes.get(name).value = text;
    },
  };
  const dialog = createDialog();
  const words = pageDesign.words;
  const chart = createGrowthChart(byId("growth"), words, pageDesign.tableLevels);
  let link = null;
  // What the link carries changes with the table's levels, too.
  const levels = createLevels(dialog, chart, (state) => link?.calculated(state.texts, state.levels, state.sightings));

  // A press before the core is ready runs as soon as it is, once.
  const press = async () => {
    await core();
    if (dialog.isOpen()) return;
    const outcome = await calculatePage(form);
    if (outcome.error) {
      dialog.show(outcome.error.message, focusBox(outcome.error.fieldToFix));
      return;
    }
    await levels.calculated(inputs.map((box) => box.value));
  };
  // A character from a link or the device: every box, the levels and the
  // sightings, then Calculate.
  link = createLink({
    async fill(character) {
      dialog.dismiss();
      inputs.forEach((box, i) => {
        box.value = character.inputs[i];
      });
      levels.fill(character.levels, character.sightings);
      await press();
    },
  }, words);
  createKept(link, dialog, words);
  link.fromAddress();
  const calculateButton = byId(pageDesign.calculateButton);
  calculateButton.addEventListener("click", press);
  // Alt and the button's access key anywhere, as its underlined letter
  // promises; one Calculate per press.
  const accessCode = `Key${calculateButton.dataset.accessKey}`;
  document.addEventListener("keydown", (event) => {
    if (event.altKey && !event.ctrlKey && !event.metaKey && event.code === accessCode) {
      event.preventDefault();
      if (!event.repeat) press();
    }
  });

  // Once the core is there to apply the design's fitting rule.
  const desktop = window.matchMedia(`(min-width: ${pageDesign.narrowMaxWidth + 1}px)`);
  const fit = () => core().then(() => fitCaptions(client, desktop.matches));
  desktop.addEventListener("change", fit);
  fit();
}

// Gives the keyboard back to the box named `id`, its text selected.
function focusBox(id) {
  return () => {
    const box = id ? byId(id) : null;
    if (box) {
      box.focus();
      box.select();
    }
  };
}

// A modal message: focus on OK, Escape or Enter closes it, the page behind
// takes neither clicks nor keys meanwhile.
// A question has a second button, Cancel, which Escape presses and which has
// the focus first.
function createDialog() {
  const backdrop = byId("backdrop");
  const box = byId("message");
  const text = byId("message-text");
  const ok = byId("message-ok");
  const cancel = byId("message-cancel");
  const okWords = ok.textContent;
  let onClose = null;
  const close = (answer) => {
    if (backdrop.hidden) return;
    backdrop.hidden = true;
    const then = onClose;
    onClose = null;
    if (then) then(answer);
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
      ok.focus();
    }
  });
  const open = (message, okText, asking, then) => {
    text.textContent = message;
    ok.textContent = okText;
    cancel.hidden = !asking;
    onClose = then;
    backdrop.hidden = false;
    (asking ? cancel : ok).focus();
  };
  return {
    isOpen: () => !backdrop.hidden,
    show(message, then) {
      open(message, okWords, false, () => then?.());
    },
    // Resolves to whether the player chose `answer` over Cancel.
    ask(message, answer) {
      return new Promise((resolve) => open(message, answer, true, resolve));
    },
    // Closed without an answer, as Cancel or OK would close it.
    dismiss: () => close(false),
  };
}

// The Levels section: the last Calculate's ranges at other levels, and the
// ranges narrowed by further sightings. Both follow the inputs of the last
// successful Calculate, never later edits.
function createLevels(dialog, chart, onShown) {
  const extra = [];  // levels the player added, as the core wrote them
  let lastTexts = null;
  let lastSightings = [];  // as typed at the last Calculate
  const rows = byId("levels-rows");
  const caption = byId("levels-for");
  const newLevel = byId(pageDesign.newLevelBox);
  const list = byId("sighting-list");
  const sightingTemplate = byId("sighting-template").content.firstElementChild;
  const removeTemplate = byId("remove-level-template").content.firstElementChild;
  const ownTemplate = byId("own-level-template").content.firstElementChild;
  const narrowedNote = byId("narrowed-note");
  const narrowedTable = byId("narrowed-table");
  const fail = (error) => dialog.show(error.message, focusBox(error.fieldToFix));

  const cell = (tag, text) => {
    const element = document.createElement(tag);
    element.textContent = text;
    return element;
  };

  function tableRow(row) {
    const tr = document.createElement("tr");
    const head = cell("th", row.level);
    head.scope = "row";
    if (row.own) {
      tr.classList.add("own");
      head.append(" ", ownTemplate.cloneNode(true));
    }
    tr.append(head);
    if (row.error) {
      const message = cell("td", row.error.message);
      message.colSpan = 4;  // across the four stats' columns
      message.className = "row-error";
      tr.append(message);
    } else {
      tr.append(...row.display.map((text) => cell("td", text)));
    }
    const actions = document.createElement("td");
    if (row.extra) {
      const remove = removeTemplate.cloneNode(true);
      remove.setAttribute("aria-label", pageDesign.removeLevelName.replace("{level}", row.level));
      remove.addEventListener("click", async () => {
        extra.splice(extra.indexOf(row.level), 1);
        fullOfLevels();
        newLevel.focus();
        await showLevels();
      });
      actions.append(remove);
    }
    tr.append(actions);
    return tr;
  }

  async function showTable() {
    if (!lastTexts) return false;
    const table = await levelTable(lastTexts, extra);
    if (table.error) {
      fail(table.error);
      return false;
    }
    caption.textContent = table.caption;
    rows.replaceChildren(...table.rows.map(tableRow));
    rows.closest(".table-frame").hidden = false;
    return true;
  }
  // A level added or removed after Calculate: the table, and what the link carries.
  async function showLevels() {
    if (await showTable()) onShown({ texts: lastTexts, levels: [...extra], sightings: lastSightings });
  }

  // As many levels of one's own as the section takes, then no more.
  const addLevelButton = byId("btn_addlevel");
  const fullOfLevels = () => {
    addLevelButton.disabled = extra.length >= pageDesign.maxAddedLevels;
  };
  async function addLevel() {
    if (extra.length >= pageDesign.maxAddedLevels) return;
    const read = await readLevel(newLevel.value);
    if (read.error) return fail(read.error);
    if (!extra.includes(read.level)) extra.push(read.level);
    fullOfLevels();
    newLevel.value = "";
    await showLevels();
  }
  addLevelButton.addEventListener("click", addLevel);
  newLevel.addEventListener("keydown", (event) => {
    if (event.key === "Enter") {
      event.preventDefault();
      addLevel();
    }
  });

  const sightings = () => [...list.children].filter((item) => item.id !== "window-sighting");

  // Sighting n's boxes are named as the core names their places, and heard
  // by the words the messages say for them; so are its buttons. As many
  // sightings as the section takes, then no more.
  const addSightingButton = byId("btn_addsighting");
  function renumber() {
    sightings().forEach((item, i) => {
      const n = String(i + 2);
      const names = pageDesign.sightingNames[i];
      item.querySelector(".number").textContent = n;
      item.querySelectorAll("input").forEach((box, k) => {
        box.id = `sightings[${n}]/${box.dataset.box}`;
        box.setAttribute("aria-label", names.boxes[k]);
      });
      item.querySelector(".remove").setAttribute("aria-label", names.remove);
    });
    addSightingButton.disabled = sightings().length >= pageDesign.maxSightings;
  }

  function newSighting() {
    const item = sightingTemplate.cloneNode(true);
    item.querySelector(".remove").addEventListener("click", () => {
      item.remove();
      renumber();
      addSightingButton.focus();
    });
    list.append(item);
    return item;
  }
  addSightingButton.addEventListener("click", () => {
    if (sightings().length >= pageDesign.maxSightings) return;
    const item = newSighting();
    renumber();
    item.querySelector("input").focus();
  });

  function showRanges(item, display) {
    const ranges = item.querySelector(".ranges");
    ranges.querySelectorAll("dd").forEach((dd, i) => {
      dd.textContent = display[i];
    });
    ranges.hidden = false;
  }

  const typedSightings = () => sightings().map((item) => {
    const [level, ...values] = [...item.querySelectorAll("input")].map((box) => box.value);
    return { level, values };
  });

  // The narrowed ranges; the answer, or null after showing its failure.
  async function showSightings(typed) {
    const items = sightings();
    const answer = await narrow(lastTexts, typed);
    if (answer.error) {
      fail(answer.error);
      return null;
    }
    showRanges(byId("window-sighting"), answer.sightings[0].display);
    items.forEach((item, i) => showRanges(item, answer.sightings[i + 1].display));
    narrowedTable.querySelectorAll("tbody tr").forEach((tr, i) => {
      const narrowed = answer.narrowed[i];
      tr.classList.toggle("conflict", Boolean(narrowed.conflict));
      tr.querySelector("td").textContent = narrowed.display ?? narrowed.message;
    });
    narrowedNote.hidden = true;
    narrowedTable.hidden = false;
    return answer;
  }

  return {
    // After a Calculate: the table, the sightings and the chart; and, when
    // all of them could be shown, what the link carries.
    async calculated(texts) {
      lastTexts = texts;
      const typed = typedSightings();
      const shownTable = await showTable();
      const narrowed = shownTable ? await showSightings(typed) : null;
      // The chart after the answer is on the screen: its many levels never hold it up.
      await new Promise((resolve) => setTimeout(resolve, 0));
      const drawn = await growth(texts);
      if (!drawn.error) chart.show(drawn, narrowed ? narrowed.sightings.slice(1) : []);
      if (narrowed) {
        lastSightings = typed;
        onShown({ texts, levels: [...extra], sightings: typed });
      }
    },
    // The levels and sightings of a character from a link, as typed there.
    fill(levels, more) {
      extra.splice(0, extra.length, ...levels.slice(0, pageDesign.maxAddedLevels));
      fullOfLevels();
      sightings().forEach((item) => item.remove());
      for (const sighting of more.slice(0, pageDesign.maxSightings)) {
        const boxes = newSighting().querySelectorAll("input");
        [sighting.level, ...sighting.values].forEach((text, k) => {
          boxes[k].value = text;
        });
      }
      renumber();
    },
  };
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
