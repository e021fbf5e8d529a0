// The page's states that axe-core must find nothing in: just loaded; results,
// the Levels section and the growth chart shown (with a sighting, a level of
// one's own and a conflict); a character kept, and the question before
// replacing it; the link shown to copy by hand; a link that cannot be read;
// the error message open.

// Walks the page through its states; returns "state: violation" lines.
export async function violationsInEachState(page) {
  const found = [];
  const check = async (state) => {
    for (const violation of await page.axeViolations()) found.push(`${state}: ${violation}`);
  };
  await check("just loaded");

  await page.click("#btn_addsighting");
  await page.settled();
  for (const [box, text] of [["txt_level", "99"], ["txt_hpval", "487"], ["txt_mpval", "60"],
    ["txt_paval", "22"], ["txt_maval", "74"]]) {
    await page.fill(`[id="sightings[2]/${box}"]`, text);
  }
  await page.fill("#txt_newlevel", "37");
  await page.click("#btn_addlevel");
  await page.click("#btn_calc");
  await page.waitForSelector("#img_growth .band");
  await page.settled();
  await check("results, levels, the chart and a conflict shown");

  await page.fill("#txt_charname", "Ayla");
  await page.click("#btn_keep");
  await page.waitForSelector("#kept-list li");
  await check("a character kept");
  await page.click("#btn_keep");
  await page.waitForSelector("#message-cancel");
  await check("the question before replacing a kept character");
  await page.keyboard.press("Escape");
  await page.waitForSelector("#backdrop", { state: "hidden" });

  // A clipboard that refuses: the link to copy by hand.
  await page.evaluate(() => {
    navigator.clipboard.writeText = () => Promise.reject(new DOMException("refused", "NotAllowedError"));
  });
  await page.click("#btn_copylink");
  await page.waitForSelector("#txt_link");
  await check("the link shown to copy by hand");

  await page.evaluate(() => {
    location.hash = "v=9";
  });
  await page.waitForSelector("#lbl_linkproblem");
  await check("a link that cannot be read");

  await page.fill("#txt_mpm", "0");
  await page.click("#btn_calc");
  await page.waitForSelector("#backdrop:not([hidden])");
  await check("the error message open");
  await page.keyboard.press("Escape");
  await page.fill("#txt_mpm", "108");
  return found;
}
