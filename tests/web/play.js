#!/usr/bin/env node
// The web build in a real browser: Debian's headless Chromium, driven through puppeteer-core,
// loads the page served by web/serve.py (the game and a content pack on 127.0.0.1), plays from
// the splash to a solved 2 x 3 jigsaw with the pointer (two fingers at once for the first piece),
// collects the reward, leaves for another tab, reloads the page
// and checks that the coins and the completed level came back from the browser's storage.
//
//   node tests/web/play.js --site BUILD-WEB/site --pack PACKSITE --tool BUILD/puzzlebox-tool [--out DIR]
//
// The page is opened with ?trace=1: the game then writes each screen it shows, with its buttons
// and the front loose piece, to the browser's console (app/ScreenTrace.h), which this script
// reads as the desktop cases read the game's log. Screenshots of each step go to --out.
"use strict";
const { spawn, execFileSync } = require("node:child_process");
const fs = require("node:fs");
const os = require("node:os");
const path = require("node:path");
const puppeteer = require("puppeteer-core");

const WIDTH = 1280, HEIGHT = 720;
const DEADLINE = 90000;  // ms any one step may take on a loaded machine (the first load compiles)
const SETTLE = 10000;    // ms for a dragged piece to be reported where it came to rest
const ANIMALS = 3;       // the mode played: its pictures come from the pack's "animal" folder

class Failure extends Error {}
class Timeout extends Failure {}

function options(argv) {
  const o = { out: path.join(os.tmpdir(), "puzzlebox-web-case"), chromium: "/usr/bin/chromium" };
  for (let i = 0; i < argv.length; i += 2) {
    const key = argv[i].replace(/^--/, "");
    if (!["site", "pack", "tool", "out", "chromium"].includes(key) || argv[i + 1] === undefined)
      throw new Failure(`unknown argument ${argv[i]}`);
    o[key] = argv[i + 1];
  }
  for (const need of ["site", "pack", "tool"]) if (!o[need]) throw new Failure(`--${need} is needed`);
  return o;
}

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

async function waitFor(what, check, timeout = DEADLINE) {
  const end = Date.now() + timeout;
  for (;;) {
    const value = await check();
    if (value) return value;
    if (Date.now() > end) throw new Timeout(`timed out waiting for ${what}`);
    await sleep(50);
  }
}

// Every complete trace block among the console lines, oldest first (as tests/e2e/driver.py).
function parseTrace(lines) {
  const screens = [];
  let current = null;
  for (const line of lines) {
    let m;
    if ((m = /Trace: screen (\w+), \d+ buttons, (\d+) pieces left/.exec(line))) {
      current = { name: m[1], left: Number(m[2]), buttons: [], piece: null, loose: [] };
    } else if (!current) {
      continue;
    } else if ((m = /Trace: button (\S+) (-?\d+) (-?\d+)/.exec(line))) {
      current.buttons.push({ name: m[1], x: Number(m[2]), y: Number(m[3]) });
    } else if ((m = /Trace: piece (-?\d+) (-?\d+) home (-?\d+) (-?\d+)/.exec(line))) {
      current.piece = { grip: [Number(m[1]), Number(m[2])], home: [Number(m[3]), Number(m[4])] };
    } else if ((m = /Trace: loose (-?\d+) (-?\d+)/.exec(line))) {
      current.loose.push([Number(m[1]), Number(m[2])]);
    } else if (line.includes("Trace: end")) {
      screens.push(current);
      current = null;
    }
  }
  return screens;
}

function button(screen, name) {
  const found = screen.buttons.find((b) => b.name === name);
  if (!found) throw new Failure(`no button ${name} on ${screen.name} (buttons: ${screen.buttons.map((b) => b.name).join(", ")})`);
  return [found.x, found.y];
}

// One page load of the game: its console lines, read as trace blocks.
class Game {
  constructor(page, out) {
    this.page = page;
    this.out = out;
    this.lines = [];  // the console of the current page load
    this.log = [];    // every load's, for the case's folder
    this.seen = 0;
    this.shots = 0;
    this.errors = [];
    page.on("console", (msg) => { this.lines.push(msg.text()); this.log.push(msg.text()); });
    page.on("pageerror", (err) => this.errors.push(String(err)));
    page.on("response", (r) => { if (r.status() >= 400) this.log.push(`HTTP ${r.status()} ${r.url()}`); });
  }

  async load(url) {
    this.lines.length = 0;
    this.seen = 0;
    await this.page.goto(url, { waitUntil: "load" });
  }

  alive() {
    if (this.errors.length) throw new Failure(`the page failed: ${this.errors.join("; ")}`);
    const abort = this.lines.find((l) => /Aborted\(|RuntimeError|exception thrown/.test(l));
    if (abort) throw new Failure(`the game stopped: ${abort}\n${this.lines.slice(-30).join("\n")}`);
  }

  async nextScreen(accept, what, timeout = DEADLINE, required = true) {
    try {
      return await waitFor(what, () => {
        this.alive();
        const screens = parseTrace(this.lines);
        for (let i = this.seen; i < screens.length; i++) {
          if (accept(screens[i])) {
            this.seen = i + 1;
            return screens[i];
          }
        }
        return null;
      }, timeout);
    } catch (e) {
      if (required || !(e instanceof Timeout)) throw e;
      return null;
    }
  }

  // The next of the named screens; a system dialog on the way is answered with its first choice.
  async waitScreen(...names) {
    for (;;) {
      const s = await this.nextScreen((x) => names.includes(x.name) || x.name === "DIALOG", `screen ${names.join("/")}`);
      if (names.includes(s.name)) return s;
      await this.tap(button(s, "Button0"));
    }
  }

  // Game pixels to page pixels: the canvas fills the page, its drawing buffer may differ.
  async at([x, y]) {
    const box = await this.page.evaluate(() => {
      const c = document.getElementById("canvas"), r = c.getBoundingClientRect();
      return { left: r.left, top: r.top, sx: r.width / c.width, sy: r.height / c.height };
    });
    return [box.left + x * box.sx, box.top + y * box.sy];
  }

  async tap(point) {
    const [x, y] = await this.at(point);
    await this.page.mouse.move(x, y);
    await this.page.mouse.down();
    await sleep(50);
    await this.page.mouse.up();
  }

  async drag(start, end, steps = 10) {
    const [x0, y0] = await this.at(start), [x1, y1] = await this.at(end);
    await this.page.mouse.move(x0, y0);
    await sleep(20);
    await this.page.mouse.down();
    for (let k = 1; k <= steps; k++) {
      await sleep(20);
      await this.page.mouse.move(x0 + (x1 - x0) * k / steps, y0 + (y1 - y0) * k / steps);
    }
    await sleep(50);
    await this.page.mouse.up();
  }

  // A screenshot of what the player sees; a (nearly) one-colour page means nothing was drawn.
  async shot(name) {
    const file = path.join(this.out, `${String(++this.shots).padStart(2, "0")}-${name}.png`);
    const png = await this.page.screenshot({ encoding: "base64" });
    fs.writeFileSync(file, Buffer.from(png, "base64"));
    const colours = await this.page.evaluate(async (data) => {
      const img = new Image();
      img.src = `data:image/png;base64,${data}`;
      await img.decode();
      const c = document.createElement("canvas");
      c.width = img.width; c.height = img.height;
      const g = c.getContext("2d");
      g.drawImage(img, 0, 0);
      const px = g.getImageData(0, 0, c.width, c.height).data, seen = new Set();
      for (let i = 0; i < px.length; i += 4 * 31) seen.add((px[i] << 16) | (px[i + 1] << 8) | px[i + 2]);
      return seen.size;
    }, png);
    if (colours < 20) throw new Failure(`screenshot ${name} is (nearly) one colour: nothing was drawn`);
  }

  // The save file as the desktop tool shows it, read from the game's storage folder (/save,
  // the browser's IndexedDB).
  // The save as the running game holds it (its files in memory, mirrored to IndexedDB).
  async save(tool) {
    const bytes = await this.page.evaluate(() => {
      try { return Array.from(FS.readFile("/save/savedGame.dat")); } catch (e) { return null; }
    });
    if (!bytes) throw new Failure("no save file in the game's storage folder");
    return this.readSave(tool, bytes);
  }

  // The save as the browser's IndexedDB holds it: what a page killed now would come back with.
  async storedSave(tool) {
    const bytes = await this.page.evaluate(() => new Promise((resolve) => {
      const open = indexedDB.open("/save");
      open.onerror = () => resolve(null);
      open.onsuccess = () => {
        try {
          const get = open.result.transaction(["FILE_DATA"], "readonly").objectStore("FILE_DATA")
            .get("/save/savedGame.dat");
          get.onsuccess = () => resolve(get.result && get.result.contents ? Array.from(get.result.contents) : null);
          get.onerror = () => resolve(null);
        } catch (e) { resolve(null); }
      };
    }));
    return bytes ? this.readSave(tool, bytes) : null;
  }

  readSave(tool, bytes) {
    const file = path.join(this.out, "savedGame.dat");
    fs.writeFileSync(file, Buffer.from(bytes));
    const save = JSON.parse(execFileSync(tool, ["save", "show", file], { encoding: "utf8" }));
    save.level_completed = JSON.parse(save.level_completed);
    return save;
  }
}

// Splash -> landing -> mode menu, answering the pop-ups a first visit opens.
async function toModeMenu(game, firstStart) {
  await game.waitScreen("SPLASH");
  await game.shot("splash");
  let screen = await game.waitScreen("LANDING");
  await game.shot("landing");
  const popups = [];
  while (screen.name !== "MODE") {
    if (screen.name === "LANDING") {
      await game.tap(button(screen, "Play"));
    } else {
      popups.push(screen.name);
      await game.shot(screen.name.toLowerCase());
      if (screen.name === "WELCOME") {
        await game.tap(button(screen, "Age5-6"));
        await game.tap(button(screen, "Play"));
      } else {
        await game.tap(button(screen, "Close"));
      }
    }
    screen = await game.waitScreen("LANDING", "MODE", "WELCOME", "DAILY_REWARD");
  }
  const expected = firstStart ? ["WELCOME", "DAILY_REWARD"] : [];
  if (popups.join() !== expected.join())
    throw new Failure(`${firstStart ? "a first" : "a later"} start opened the pop-ups [${popups}], expected [${expected}]`);
  await game.shot("mode-menu");
  return screen;
}

// Two fingers at once, as on a phone: the first drags the front piece home while the second
// carries another loose piece across. Returns the screen once the front piece has snapped and
// checks that a second piece now lies where that finger let go.
async function twoFingerDrag(game, screen) {
  const front = screen.piece.grip, home = screen.piece.home;
  const far = (p) => Math.hypot(p[0] - front[0], p[1] - front[1]) > 120 && Math.hypot(p[0] - home[0], p[1] - home[1]) > 120;
  const other = screen.loose.slice(0, -1).find(far);
  if (!other) throw new Failure("no second loose piece clear of the first for the other finger");
  const shift = [other[0] < WIDTH / 2 ? 100 : -100, 0];
  const target = [other[0] + shift[0], other[1] + shift[1]];
  const cdp = await game.page.target().createCDPSession();
  const a0 = await game.at(front), a1 = await game.at(home), b0 = await game.at(other), b1 = await game.at(target);
  const points = (k, steps) => [
    { x: a0[0] + (a1[0] - a0[0]) * k / steps, y: a0[1] + (a1[1] - a0[1]) * k / steps, id: 1 },
    { x: b0[0] + (b1[0] - b0[0]) * k / steps, y: b0[1] + (b1[1] - b0[1]) * k / steps, id: 2 }];
  await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: points(0, 10) });
  for (let k = 1; k <= 10; k++) {
    await sleep(30);
    await cdp.send("Input.dispatchTouchEvent", { type: "touchMove", touchPoints: points(k, 10) });
  }
  await sleep(50);
  await cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
  await cdp.detach();
  const after = await game.nextScreen((s) => s.name === "GAME" && s.left < screen.left, "the first finger's piece to snap", SETTLE);
  console.log(`two fingers: front ${front} home ${home} other ${other} target ${target}; before ${JSON.stringify(screen.loose)} after ${JSON.stringify(after.loose)}`);
  // The scatter's pieces overlap: the second finger carries whichever lies on top under it, so
  // some piece must now lie one shift from where a piece lay, at a place no piece held before.
  const near = (p, q) => Math.hypot(p[0] - q[0], p[1] - q[1]) < 30;
  const carried = after.loose.some((q) => !screen.loose.some((p) => near(p, q)) &&
    screen.loose.some((p) => near([p[0] + shift[0], p[1] + shift[1]], q)));
  if (!carried)
    throw new Failure(`no piece lies where the second finger let go (${shift[0]} px across): loose pieces at ${JSON.stringify(after.loose)}`);
  return after;
}

async function dragHome(game, screen) {
  for (let i = 0; i < 3; i++) {
    await game.drag(screen.piece.grip, screen.piece.home);
    const before = screen;
    const after = await game.nextScreen(
      (s) => s.name !== "GAME" || s.left < before.left || JSON.stringify(s.piece) !== JSON.stringify(before.piece),
      "the piece to settle", SETTLE, false);
    if (!after) continue;  // the piece lies where it was: drag it once more
    if (after.name !== "GAME" || after.left < before.left) return after;
    screen = after;  // released short of home: again from where it lies
  }
  throw new Failure("a piece dragged to its home did not snap");
}

function serve(site, pack) {
  const server = spawn("/usr/bin/python3", ["-u", path.join(__dirname, "..", "..", "web", "serve.py"),
    "--site", site, "--pack", pack, "--port", "0"], { stdio: ["ignore", "pipe", "inherit"] });
  return new Promise((resolve, reject) => {
    let text = "";
    server.stdout.on("data", (d) => {
      text += d;
      const m = /serving (http:\/\/\S+)/.exec(text);
      if (m) resolve({ server, url: m[1] });
    });
    server.on("exit", (code) => reject(new Failure(`the web server ended with ${code}: ${text}`)));
  });
}

async function main() {
  const o = options(process.argv.slice(2));
  fs.rmSync(o.out, { recursive: true, force: true });
  fs.mkdirSync(o.out, { recursive: true });
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "puzzlebox-web-profile-"));
  const { server, url } = await serve(o.site, o.pack);
  let browser, game;
  try {
    browser = await puppeteer.launch({
      executablePath: o.chromium,
      headless: true,
      userDataDir: profile,  // the game's storage lives here, across the reload
      args: ["--no-sandbox", "--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--ignore-gpu-blocklist",
        "--autoplay-policy=no-user-gesture-required", `--window-size=${WIDTH},${HEIGHT}`],
      defaultViewport: { width: WIDTH, height: HEIGHT, deviceScaleFactor: 1 },
    });
    const page = await browser.newPage();
    game = new Game(page, o.out);
    const address = `${url}index.html?trace=1`;

    await game.load(address);
    let screen = await toModeMenu(game, true);
    await game.tap(button(screen, `Mode${ANIMALS}`));
    const grid = await game.waitScreen("LEVEL");
    await game.shot("level-grid");
    await game.tap(button(grid, "Level0"));
    screen = await game.nextScreen((s) => s.name === "GAME" && s.piece, "the scattered pieces");
    await game.shot("scattered");
    const pieces = screen.left;
    if (pieces !== 6) throw new Failure(`the first animals level has ${pieces} pieces, expected a 2 x 3 jigsaw`);
    screen = await twoFingerDrag(game, screen);
    await game.shot("two-fingers");
    while (screen.name === "GAME" && screen.left > 0) screen = await dragHome(game, screen);
    const reward = await game.waitScreen("GAME_END");
    await game.shot("reward");
    await game.tap(button(reward, "Collect"));
    const after = await game.nextScreen((s) => s.name !== "GAME_END", "the reward to close");
    await game.shot("after-reward");
    // The player leaves for another tab (on a phone: another app). The hidden page runs no
    // frames; what the game has won must reach the browser's storage all the same.
    const other = await browser.newPage();
    await other.bringToFront();
    let stored = null;
    for (let i = 0; i < 100 && !(stored && stored.coins === 15); ++i) {
      await new Promise((r) => setTimeout(r, 100));
      stored = await game.storedSave(o.tool);
    }
    if (!stored || stored.coins !== 15)
      throw new Failure(`with the page hidden the stored save holds coins ${stored && stored.coins}, expected 15`);
    await other.close();
    await page.bringToFront();
    // The reload throws the running game away as a closed tab does: what it keeps must reach the
    // browser's storage as the page goes.
    await game.load(address);
    await toModeMenu(game, false);
    const save = await game.save(o.tool);
    if (save.coins !== 15) throw new Failure(`coins after the reload: ${save.coins}, expected 10 + 5`);
    if (!save.level_completed.modesCompletion[ANIMALS].levelCompleted[0])
      throw new Failure("after the reload the first animals level is no longer completed");
    console.log(`web: ${pieces} pieces dragged home in the browser (two fingers at once first), reward collected, then ${after.name}; ` +
      `after the reload: coins ${save.coins}, level kept, no first-visit pop-ups`);
  } catch (e) {
    // What the page showed when the case failed.
    if (game) await game.page.screenshot({ path: path.join(o.out, "failed.png") }).catch(() => {});
    throw e;
  } finally {
    if (game) fs.writeFileSync(path.join(o.out, "console.log"), game.log.join("\n") + "\n");
    if (browser) await browser.close();
    server.kill("SIGTERM");
    fs.rmSync(profile, { recursive: true, force: true });
  }
}

main().then(() => {
  console.log("1 passed, 0 failed");
}, (e) => {
  console.error(`web: FAILED: ${e instanceof Failure ? e.message : e.stack}`);
  console.log("0 passed, 1 failed");
  process.exit(1);
});
