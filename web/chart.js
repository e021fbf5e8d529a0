// The growth chart under "At other levels", drawn as SVG from the chart the
// core lays out: every band, mark, tick and word is placed there; this only
// makes the elements. Each band carries its numbers as data attributes, for
// tools and tests.
const svgNamespace = "http://www.w3.org/2000/svg";

function svgElement(tag, attributes = {}, text = null) {
  const element = document.createElementNS(svgNamespace, tag);
  for (const [name, value] of Object.entries(attributes)) element.setAttribute(name, String(value));
  if (text !== null) element.textContent = text;
  return element;
}

const textClasses = {
  title: "panel-title", levelTick: "tick x", valueTick: "tick y", levelAxis: "axis", valueAxis: "axis",
  ownLevel: "own-label",
};

function chartText(text) {
  const [x, y] = text.at;
  const attributes = { class: textClasses[text.kind], "text-anchor": text.anchor };
  if (text.kind === "valueTick") attributes["dominant-baseline"] = "middle";
  if (text.vertical) attributes.transform = `translate(${x} ${y}) rotate(-90)`;
  else Object.assign(attributes, { x, y });
  return svgElement("text", attributes, text.text);
}

// Draws `chart` (the core's layout of it) into `svg`.
function drawGrowthChart(svg, chart) {
  svg.setAttribute("viewBox", `0 0 ${chart.width} ${chart.height}`);
  svg.setAttribute("width", chart.width);
  svg.setAttribute("height", chart.height);
  svg.replaceChildren(...chart.panels.map((panel) => {
    const [left, top, width, height] = panel.plot;
    const group = svgElement("g", { class: `panel stat-${panel.index}` });
    group.append(svgElement("rect", { x: left, y: top, width, height, class: "plot" }));
    const d = panel.outlines
      .map((outline) => `M${outline.map(([x, y]) => `${x.toFixed(1)},${y.toFixed(1)}`).join("L")}Z`).join("");
    group.append(svgElement("path", {
      d, class: "band", "data-stat": panel.stat, "data-levels": panel.levels.join(" "),
      "data-min": panel.min.join(" "), "data-max": panel.max.join(" "),
    }));
    if (panel.ownLevelX !== undefined) {
      group.append(svgElement("line", { x1: panel.ownLevelX, x2: panel.ownLevelX, y1: top, y2: top + height,
        class: "own", "data-level": chart.ownLevel }));
    }
    for (const mark of panel.sightings) {
      group.append(svgElement("circle", { cx: mark.at[0], cy: mark.at[1], r: chart.markRadius, class: "sighting",
        "data-level": mark.level, "data-value": mark.value }));
    }
    group.append(...panel.texts.map(chartText));
    return group;
  }));
}
