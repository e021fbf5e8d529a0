// The growth chart under "At other levels": each stat's shown values from
// level 1 on, drawn as a band from its minimum to its maximum, one panel per
// stat on a scale of its own. Every number comes from the core; this only
// places them. Drawn in the frame's own CSS pixels, and again when it resizes.
const svgNamespace = "http://www.w3.org/2000/svg";

function svgElement(tag, attributes = {}, text = null) {
  const element = document.createElementNS(svgNamespace, tag);
  for (const [name, value] of Object.entries(attributes)) element.setAttribute(name, String(value));
  if (text !== null) element.textContent = text;
  return element;
}

// `growth` is the core's answer; `sightings` the further sightings as the
// core read them ({ level, values: [4 texts] }); `words` the page's wording.
function createGrowthChart(figure, words, tableLevels) {
  const svg = figure.querySelector("svg");
  const summary = figure.querySelector("figcaption");
  const frame = svg.parentElement;
  let shown = null;

  // Wide frames take two panels to a row, narrow ones one.
  function draw() {
    if (!shown) return;
    const { growth, sightings } = shown;
    const width = Math.max(240, Math.floor(frame.clientWidth));
    const columns = width >= 520 ? 2 : 1;
    const panelWidth = width / columns;
    const panelHeight = 132;
    const margin = { left: 64, right: 12, top: 20, bottom: 30 };
    const rows = Math.ceil(growth.stats.length / columns);
    const height = rows * panelHeight + 4;
    svg.setAttribute("viewBox", `0 0 ${width} ${height}`);
    svg.setAttribute("width", width);
    svg.setAttribute("height", height);
    svg.replaceChildren();
    const { firstLevel: first, lastLevel: last } = growth;
    const marked = sightings.filter((s) => Number(s.level) >= first && Number(s.level) <= last);
    const ticks = [...new Set([...tableLevels.filter((l) => l <= last), last])];

    growth.stats.forEach((band, i) => {
      const left = (i % columns) * panelWidth + margin.left;
      const top = Math.floor(i / columns) * panelHeight + margin.top;
      const plotWidth = panelWidth - margin.left - margin.right;
      const plotHeight = panelHeight - margin.top - margin.bottom;
      // The scale spans the band and the sightings marked on it.
      const seen = marked.map((s) => Number(s.values[i]));
      const lowest = Math.min(...band.min, ...seen, ...(band.min.length || seen.length ? [] : [0]));
      const highest = Math.max(...band.max, ...seen, ...(band.max.length || seen.length ? [] : [0]));
      const x = (level) => left + ((level - first) / Math.max(1, last - first)) * plotWidth;
      const y = (value) => top + plotHeight - ((value - lowest) / Math.max(1, highest - lowest)) * plotHeight;
      const panel = svgElement("g", { class: `panel stat-${i}` });
      panel.append(
        svgElement("text", { x: left, y: top - 6, class: "panel-title" }, band.stat),
        svgElement("rect", { x: left, y: top, width: plotWidth, height: plotHeight, class: "plot" }),
        svgElement("text", { x: left - 4, y: top + 4, class: "tick y" }, highest),
        svgElement("text", { x: left - 4, y: top + plotHeight, class: "tick y" }, lowest));
      for (const level of ticks) {
        panel.append(svgElement("text", { x: x(level), y: top + plotHeight + 13, class: "tick x" }, level));
      }
      panel.append(
        svgElement("text", { x: left + plotWidth / 2, y: top + plotHeight + 26, class: "axis" }, words.chartLevelAxis),
        svgElement("text", { x: 0, y: 0, class: "axis", transform: `translate(${left - 42} ${top + plotHeight / 2}) rotate(-90)` },
          words.chartValueAxis));
      // One path per run of levels without a gap: along the maxima, back along the minima.
      let d = "";
      let start = 0;
      for (let k = 1; k <= growth.levels.length; k++) {
        if (k < growth.levels.length && growth.levels[k] === growth.levels[k - 1] + 1) continue;
        const run = [...Array(k - start).keys()].map((j) => start + j);
        const upper = run.map((j) => `${x(growth.levels[j]).toFixed(1)},${y(band.max[j]).toFixed(1)}`);
        const lower = run.reverse().map((j) => `${x(growth.levels[j]).toFixed(1)},${y(band.min[j]).toFixed(1)}`);
        d += `M${upper.join("L")}L${lower.join("L")}Z`;
        start = k;
      }
      panel.append(svgElement("path", {
        d, class: "band", "data-stat": band.stat, "data-levels": growth.levels.join(" "),
        "data-min": band.min.join(" "), "data-max": band.max.join(" "),
      }));
      const own = x(growth.ownLevel);
      if (growth.ownLevel >= first && growth.ownLevel <= last) {
        panel.append(svgElement("line", { x1: own, x2: own, y1: top, y2: top + plotHeight, class: "own",
          "data-level": growth.ownLevel }));
        if (i === 0) {
          // Beside the line, on the side with room.
          const right = own < left + plotWidth / 2;
          panel.append(svgElement("text", { x: right ? own + 4 : own - 4, y: top + 11,
            class: `own-label ${right ? "right" : "left"}` }, words.chartOwnLevel));
        }
      }
      for (const sighting of marked) {
        panel.append(svgElement("circle", { cx: x(Number(sighting.level)), cy: y(Number(sighting.values[i])), r: 4,
          class: "sighting", "data-level": sighting.level, "data-value": sighting.values[i] }));
      }
      svg.append(panel);
    });
  }

  new ResizeObserver(() => draw()).observe(frame);
  return {
    show(growth, sightings) {
      shown = { growth, sightings };
      summary.textContent = growth.summary;
      figure.hidden = false;
      draw();
    },
  };
}
