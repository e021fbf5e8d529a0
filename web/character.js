// The character beyond one visit: the link in the address bar that carries
// it (written after each successful Calculate, read when the page opens or
// its fragment changes), the button that copies that link, and the
// characters kept on this device. Reading and writing links is the core's.

// Where kept characters live on the device: a list of { name, fragment, kept }.
const keptStorageKey = "kelmora.kept.v1";

// The link: `page` fills the page from a character and calculates
// (fill(character)); `words` are the page's.
function createLink(page, words) {
  const problem = byId("link-problem");
  const status = byId("link-status");
  const fallback = byId("link-fallback");
  const linkBox = byId("txt_link");
  let lastFragment = null;

  const say = (element, text) => {
    // Emptied first, so that the same words twice are announced twice.
    element.textContent = "";
    requestAnimationFrame(() => {
      element.textContent = text;
    });
  };

  // Fills the page from `fragment`, whole, or changes nothing and says why.
  async function open(fragment) {
    const read = await readLink(fragment);
    if (read.error) {
      problem.textContent = read.error.message;
      problem.hidden = false;
      return false;
    }
    problem.hidden = true;
    await page.fill(read);
    return true;
  }

  async function copy() {
    const link = location.href;
    try {
      await navigator.clipboard.writeText(link);
      fallback.hidden = true;
      say(status, words.linkCopied);
    } catch {
      // No clipboard, or the browser refused it: the link to copy by hand.
      status.textContent = "";
      linkBox.value = link;
      fallback.hidden = false;
      linkBox.focus();
      linkBox.select();
    }
  }
  byId("btn_copylink").addEventListener("click", copy);

  const fromAddress = () => {
    const fragment = location.hash.slice(1);
    if (fragment && fragment !== lastFragment) open(fragment);
  };
  window.addEventListener("hashchange", fromAddress);

  return {
    open,
    fromAddress,
    fragment: () => lastFragment,
    // After a Calculate that succeeded whole: one history entry, rewritten.
    async calculated(texts, levels, sightings) {
      const { fragment } = await linkFragment(texts, levels, sightings);
      lastFragment = fragment;
      history.replaceState(history.state, "", `#${fragment}`);
      if (!fallback.hidden) linkBox.value = location.href;
    },
  };
}

// The kept characters: read from the store before every write, and again
// whenever another tab writes it, so neither loses the other's.
function createKept(link, dialog, words) {
  const nameBox = byId("txt_charname");
  const status = byId("keep-status");
  const list = byId("kept-list");
  const none = byId("none-kept");
  const template = byId("kept-template").content.firstElementChild;
  const named = (pattern, name) => pattern.replace("{name}", `\u201c${name}\u201d`);

  // The kept characters, newest first; null when the browser refuses storage.
  function load() {
    try {
      const stored = JSON.parse(localStorage.getItem(keptStorageKey) ?? "[]");
      return Array.isArray(stored) ? stored.filter((c) => c && typeof c.name === "string" &&
        typeof c.fragment === "string") : [];
    } catch (error) {
      return error instanceof SyntaxError ? [] : null;
    }
  }
  function store(characters) {
    try {
      localStorage.setItem(keptStorageKey, JSON.stringify(characters));
      return true;
    } catch {
      return false;
    }
  }
  const refused = () => {
    status.textContent = words.storageRefused;
  };

  function show() {
    const characters = load();
    if (characters === null) {
      list.replaceChildren();
      none.hidden = true;
      refused();
      return;
    }
    characters.sort((a, b) => (b.kept ?? 0) - (a.kept ?? 0));
    none.hidden = characters.length > 0;
    list.replaceChildren(...characters.map((character) => {
      const item = template.cloneNode(true);
      item.querySelector(".name").textContent = character.name;
      const openButton = item.querySelector(".open");
      openButton.setAttribute("aria-label", `${words.open} ${character.name}`);
      openButton.addEventListener("click", () => link.open(character.fragment));
      const deleteButton = item.querySelector(".delete");
      deleteButton.setAttribute("aria-label", `${words.remove} ${character.name}`);
      deleteButton.addEventListener("click", () => forget(character.name));
      return item;
    }));
  }

  async function keep() {
    const name = nameBox.value.trim();
    const fragment = link.fragment();
    if (!name || !fragment) {
      status.textContent = name ? words.calculateFirst : words.nameNeeded;
      nameBox.focus();
      return;
    }
    const characters = load();
    if (characters === null) return refused();
    if (characters.some((c) => c.name === name) &&
        !(await dialog.ask(named(words.replaceQuestion, name), words.replaceAnswer))) {
      nameBox.focus();
      return;
    }
    // Read again after asking: another tab may have written meanwhile.
    const now = load() ?? [];
    const kept = [{ name, fragment, kept: Date.now() }, ...now.filter((c) => c.name !== name)];
    if (!store(kept)) return refused();
    status.textContent = named(words.keptNote, name);
    show();
    nameBox.focus();
  }

  async function forget(name) {
    if (!(await dialog.ask(named(words.removeQuestion, name), words.removeAnswer))) return;
    const characters = load();
    if (characters === null) return refused();
    if (!store(characters.filter((c) => c.name !== name))) return refused();
    status.textContent = "";
    show();
    nameBox.focus();
  }

  byId("btn_keep").addEventListener("click", keep);
  nameBox.addEventListener("keydown", (event) => {
    if (event.key === "Enter") {
      event.preventDefault();
      keep();
    }
  });
  window.addEventListener("storage", (event) => {
    if (event.key === null || event.key === keptStorageKey) show();
  });
  show();
}
