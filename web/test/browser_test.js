// The web build in Debian's Chromium, headless with software WebGL, driven
// through the DevTools protocol by playwright-core:
//   node web/test/browser_test.js SITE_DIR OUT_DIR
// The page loads without console errors, the main menu is drawn (its colours
// checked in a screenshot), a tap starts level 1, the autopilot (?autoplay)
// wins it, and after a reload the coins it won are still there.
"use strict";
const fs = require("fs");
const http = require("http");
const path = require("path");
const { chromium } = require("playwright-core");

const site = path.resolve(process.argv[2] || "build/web/site");
const out = path.resolve(process.argv[3] || "build/web/browser_test");
fs.mkdirSync(out, { recursive: true });
const types = { ".html": "text/html", ".js": "text/javascript", ".wasm": "application/wasm", ".data": "application/octet-stream" };

function fail(why) {
  console.error("FAIL: " + why);
  process.exit(1);
}

// A plain static server on 127.0.0.1, as web.sh serves the page.
function serve() {
  const server = http.createServer((req, res) => {
    const name = decodeURIComponent(new URL(req.url, "http://127.0.0.1").pathname);
    const file = path.join(site, name === "/" ? "index.html" : name);
    if (!file.startsWith(site + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      res.writeHead(404);
      res.end();
      return;
    }
    res.writeHead(200, { "Content-Type": types[path.extname(file)] || "application/octet-stream" });
    fs.createReadStream(file).pipe(res);
  });
  return new Promise((resolve) => server.listen(0, "127.0.0.1", () => resolve(server)));
}

async function waitFor(page, what, test, seconds, arg) {
  const until = Date.now() + seconds * 1000;
  for (;;) {
    const value = await page.evaluate(test, arg);
    if (value) return value;
    if (Date.now() > until) fail("timed out waiting for " + what);
    await page.waitForTimeout(250);
  }
}

// Shares of the menu's colours in a screenshot (decoded by the page): the
// grass (green), the road (grey) and the dark of a blank canvas.
async function colourShares(page, png) {
  return page.evaluate(async (b64) => {
    const img = new Image();
    img.src = "data:image/png;base64," + b64;
    await img.decode();
    const c = document.createElement("canvas");
    c.width = img.width;
    c.height = img.height;
    const g = c.getContext("2d");
    g.drawImage(img, 0, 0);
    const d = g.getImageData(0, 0, c.width, c.height).data;
    let all = 0, green = 0, grey = 0, dark = 0;
    const distinct = new Set();
    for (let i = 0; i < d.length; i += 4 * 5) {
      const r = d[i], gr = d[i + 1], b = d[i + 2];
      all++;
      if (gr > r + 25 && gr > b + 25) green++;
      if (Math.abs(r - gr) < 24 && Math.abs(gr - b) < 32 && r > 50 && r < 190) grey++;
      if (r + gr + b < 30) dark++;
      distinct.add((r >> 4) * 256 + (gr >> 4) * 16 + (b >> 4));
    }
    return { green: green / all, grey: grey / all, dark: dark / all, colours: distinct.size };
  }, png.toString("base64"));
}

(async () => {
  const server = await serve();
  const base = "http://127.0.0.1:" + server.address().port + "/";
  const args = ["--use-gl=angle", "--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--ignore-gpu-blocklist",
                "--autoplay-policy=no-user-gesture-required"];
  if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");
  const browser = await chromium.launch({ executablePath: process.env.HALVICK_CHROMIUM || "/usr/bin/chromium",
                                          headless: true, args });
  // One profile for the whole test: the reload must find what the first visit stored.
  const context = await browser.newContext({ viewport: { width: 540, height: 960 } });
  const problems = [];
  const lines = [];
  function watch(page) {
    page.on("console", (m) => {
      lines.push(m.text());
      if (m.type() === "error" || /\[error\]/.test(m.text())) problems.push(m.text());
    });
    page.on("pageerror", (e) => problems.push(String(e)));
  }

  // First visit: the main menu.
  let page = await context.newPage();
  watch(page);
  await page.goto(base);
  await waitFor(page, "the main menu", () => typeof Module !== "undefined" && Module.calledRun && Module._halvick_main_menu_shown &&
                                          Module._halvick_main_menu_shown() === 1, 60);
  await page.waitForTimeout(1500);  // the menu's buttons grow in
  const menu = await page.screenshot({ path: path.join(out, "menu.png") });
  const shares = await colourShares(page, menu);
  if (shares.green < 0.2 || shares.grey < 0.05 || shares.dark > 0.3 || shares.colours < 40) {
    fail("the menu is not drawn as expected: " + JSON.stringify(shares));
  }
  const startCoins = await page.evaluate(() => Module._halvick_coins());
  if (startCoins < 0) fail("no progress loaded");

  // A tap on "Tap to play" starts level 1: the menu goes away.
  await page.mouse.click(270, 810);
  await waitFor(page, "level 1 to start", () => Module._halvick_main_menu_shown() === 0, 20);
  await page.waitForTimeout(1000);
  await page.screenshot({ path: path.join(out, "play.png") });
  // The game waits for each animation frame, so the page's frame rate is the game's.
  const fps = await page.evaluate(() => new Promise((resolve) => {
    let frames = 0;
    const start = performance.now();
    function tick() {
      frames++;
      if (performance.now() - start < 3000) requestAnimationFrame(tick);
      else resolve(frames / ((performance.now() - start) / 1000));
    }
    requestAnimationFrame(tick);
  }));
  await page.close();

  // The autopilot plays level 1 to a win.
  page = await context.newPage();
  watch(page);
  const seen = lines.length;
  await page.goto(base + "?autoplay");
  const until = Date.now() + 120 * 1000;
  while (!lines.slice(seen).some((l) => /^level 1: won/.test(l))) {
    if (lines.slice(seen).some((l) => /^level 1: lost/.test(l))) fail("the autopilot lost level 1");
    if (Date.now() > until) fail("timed out waiting for the autopilot's win of level 1");
    await page.waitForTimeout(250);
  }
  await page.screenshot({ path: path.join(out, "won.png") });
  // The player leaves as on a phone: the page is hidden (here by script, as
  // headless pages stay visible), the game pauses and saves, and the save is
  // copied to IndexedDB; then the tab goes away.
  const copiesBefore = await page.evaluate(() => (Module.halvickStorage ? Module.halvickStorage.copies : 0));
  await page.evaluate(() => {
    Object.defineProperty(document, "visibilityState", { value: "hidden", configurable: true });
    Object.defineProperty(document, "hidden", { value: true, configurable: true });
    document.dispatchEvent(new Event("visibilitychange"));
  });
  await waitFor(page, "the save to reach IndexedDB", (before) => {
    const s = Module.halvickStorage;
    return Module.FS.analyzePath("/save/data.dat").exists && s && s.copies > before && !s.busy && !s.again;
  }, 30, copiesBefore);
  const wonCoins = await page.evaluate(() => Module._halvick_coins());
  if (!(wonCoins > startCoins)) fail("winning level 1 added no coins: " + startCoins + " then " + wonCoins);
  await page.close();

  // A reload (a new tab on the same profile) finds the coins in storage.
  page = await context.newPage();
  watch(page);
  await page.goto(base);
  await waitFor(page, "the main menu after the reload", () => typeof Module !== "undefined" &&
                Module.calledRun && Module._halvick_main_menu_shown && Module._halvick_main_menu_shown() === 1, 60);
  const keptCoins = await page.evaluate(() => Module._halvick_coins());
  if (keptCoins < wonCoins) fail("the coins were lost on reload: " + wonCoins + " then " + keptCoins);
  await page.screenshot({ path: path.join(out, "reloaded.png") });
  await browser.close();
  server.close();
  if (problems.length) fail("console errors:\n  " + problems.join("\n  "));
  console.log("ok: menu " + JSON.stringify(shares) + ", coins " + startCoins + " -> " + wonCoins + " -> " + keptCoins +
              ", " + fps.toFixed(1) + " frames/s at 540x960; pictures in " + out);
})().catch((e) => fail(e.stack || String(e)));
