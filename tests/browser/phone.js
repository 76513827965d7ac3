#!/usr/bin/env node
// A phone in landscape touching the server's page, in one of three engines:
//   phone.js [--browser=chromium|firefox|webkit] URL STEP...
// chromium (Debian's, over the DevTools protocol) and firefox (firefox-esr, over WebDriver
// BiDi) get real touch pointers, several at once; webkit (WebKitGTK's MiniBrowser through
// WebKitWebDriver, on $DISPLAY) gets one pointer, which its driver delivers as the mouse.
// Steps, run in order (each prints one line; a failed expectation ends with exit code 1):
//   status TEXT        waits until the status line begins with TEXT
//   tap ID             a finger down and up on the element with that id (area:K: touch button K)
//   down ID / up ID    a finger put down on it, kept there, and lifted (several at once)
//   slide ID TO        a finger down on ID, moved onto TO, lifted there
//   profile N          types N into the profile box
//   fullscreen on|off  taps the Full screen button and waits for the page to enter or leave
//   without API        reloads the page in a browser without that API: fullscreen (none at
//                      all), standard-fullscreen (only WebKit's prefixed calls)
//   shown ID           prints whether the element is shown ("ID: shown" or "ID: hidden")
//   size W H           makes the page W x H CSS pixels
//   layout             prints "layout: ok" or each fault: a control under 44 x 44, two that
//                      overlap, one outside the page, a status line or notice that cuts its text
//   say TEXT           puts TEXT into the status line (to lay out the page's longest words)
//   hash TEXT          sets the part of the address after #, as a user editing the address
//   tabs N URL         opens up to N more tabs of URL while each gets "Connected"; prints how
//                      many did and what the first one that did not says
//   reload             loads the page again (what the profile box keeps survives)
//   value ID           prints the value of the element
//   text ID            prints the text of the element
//   screenshot FILE    a PNG of the page
//   foreign            instead of the page, one from another origin opens the socket with the
//                      URL's code and presses A; prints "foreign: " and what became of it
//   close              closes the browser at once, with whatever fingers are down
//   wait MS            waits (only for what has no event to wait on, such as a steady state)
// Console errors and page errors are printed as "console error: " and "page error: ".
"use strict";
const http = require("node:http");
const { spawn } = require("node:child_process");
const puppeteer = require("puppeteer-core");

const patience = 15000;
const phoneSize = { width: 844, height: 390 };

// Chromium and Firefox through puppeteer-core.
class PuppeteerPhone {
  static async launch(engine) {
    const options = { headless: true, defaultViewport: this.viewport(phoneSize) };
    if (engine === "firefox") {
      Object.assign(options, { browser: "firefox", executablePath: process.env.FIREFOX || "/usr/bin/firefox-esr" });
    } else {
      const args = ["--no-first-run", "--no-default-browser-check", "--disable-gpu",
                    "--disable-background-networking"];
      // Chromium's sandbox cannot start as root.
      if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");
      Object.assign(options, { executablePath: process.env.CHROMIUM || "/usr/bin/chromium", args });
    }
    const browser = await puppeteer.launch(options);
    const phone = new PuppeteerPhone(browser, await browser.newPage());
    return phone;
  }

  static viewport(size) {
    return { ...size, deviceScaleFactor: 2, isMobile: true, hasTouch: true, isLandscape: true };
  }

  constructor(browser, page) {
    this.browser = browser;
    this.page = page;
    page.on("pageerror", (error) => console.log("page error: " + error.message));
    page.on("console", (message) => {
      if (message.type() === "error") console.log("console error: " + message.text());
    });
  }

  goto(url) { return this.page.goto(url); }
  reload() { return this.page.reload(); }
  evaluate(fn, ...args) { return this.page.evaluate(fn, ...args); }
  async waitFor(fn, arg) {
    try {
      await this.page.waitForFunction(fn, { timeout: patience }, arg);
      return true;
    } catch {
      return false;
    }
  }
  async touch(x, y) {
    const finger = await this.page.touchscreen.touchStart(x, y);
    return { move: (toX, toY) => finger.move(toX, toY), end: () => finger.end() };
  }
  screenshot(file) { return this.page.screenshot({ path: file }); }
  resize(size) { return this.page.setViewport(PuppeteerPhone.viewport(size)); }
  preload(fn, ...args) { return this.page.evaluateOnNewDocument(fn, ...args); }
  async newTab(url) {
    const page = await this.browser.newPage();
    await page.setViewport(PuppeteerPhone.viewport(phoneSize));
    await page.goto(url);
    return new PuppeteerPhone(this.browser, page);
  }
  close() { return this.browser.close(); }
}

// WebKitGTK's MiniBrowser through WebKitWebDriver, spoken to in plain W3C WebDriver over HTTP.
class WebDriverPhone {
  static async launch() {
    const port = await freePort();
    const driver = spawn(process.env.WEBKIT_DRIVER || "WebKitWebDriver", ["--port=" + port],
                         { stdio: ["ignore", "ignore", "inherit"] });
    const phone = new WebDriverPhone(driver, `http://127.0.0.1:${port}`);
    for (let tries = 0; ; ++tries) {
      try {
        await fetch(phone.base + "/status");
        break;
      } catch (error) {
        if (tries > 100) throw error;
        await sleep(50);
      }
    }
    const binary = process.env.MINIBROWSER || "/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser";
    const session = await phone.call("POST", "/session", {
      capabilities: { alwaysMatch: { "webkitgtk:browserOptions": { binary, args: ["--automation"] } } },
    });
    phone.session = "/session/" + session.sessionId;
    await phone.resize(phoneSize);
    return phone;
  }

  constructor(driver, base) {
    this.driver = driver;
    this.base = base;
    this.fingers = 0;
  }

  async call(method, path, body) {
    const response = await fetch(this.base + path, {
      method, headers: { "Content-Type": "application/json" }, body: body && JSON.stringify(body),
    });
    const answer = await response.json();
    if (!response.ok) throw new Error(path + ": " + JSON.stringify(answer.value));
    return answer.value;
  }

  goto(url) { return this.call("POST", this.session + "/url", { url }); }
  reload() { return this.call("POST", this.session + "/refresh", {}); }
  evaluate(fn, ...args) {
    return this.call("POST", this.session + "/execute/sync", { script: `return (${fn}).apply(null, arguments);`, args });
  }
  async waitFor(fn, arg) {
    for (const end = Date.now() + patience; Date.now() < end; await sleep(50)) {
      if (await this.evaluate(fn, arg)) return true;
    }
    return false;
  }
  // One pointer only: its driver has no second touch point.
  async touch(x, y) {
    if (this.fingers++ > 0) throw new Error("WebKitWebDriver delivers one pointer only");
    const act = (actions) => this.call("POST", this.session + "/actions", {
      actions: [{ type: "pointer", id: "finger", parameters: { pointerType: "touch" }, actions }],
    });
    await act([{ type: "pointerMove", x: Math.round(x), y: Math.round(y), origin: "viewport" },
               { type: "pointerDown", button: 0 }]);
    return {
      move: (toX, toY) => act([{ type: "pointerMove", x: Math.round(toX), y: Math.round(toY), origin: "viewport" }]),
      end: async () => { await act([{ type: "pointerUp", button: 0 }]); --this.fingers; },
    };
  }
  async screenshot(file) {
    const png = await this.call("GET", this.session + "/screenshot");
    require("node:fs").writeFileSync(file, Buffer.from(png, "base64"));
  }
  // The window's rectangle holds the browser's own bars: grow it by what they take, until the
  // page has the size (the window manager-less X server applies a new size a moment later).
  async resize(size) {
    for (let tries = 0; tries < 20; ++tries) {
      const inner = await this.evaluate(() => [innerWidth, innerHeight]);
      if (inner[0] === size.width && inner[1] === size.height) return;
      const rect = await this.call("GET", this.session + "/window/rect");
      await this.call("POST", this.session + "/window/rect",
                      { width: rect.width + size.width - inner[0], height: rect.height + size.height - inner[1] });
      await sleep(100);
    }
    throw new Error(`the page did not get ${size.width}x${size.height}`);
  }
  async close() {
    try {
      await this.call("DELETE", this.session);
    } finally {
      this.driver.kill();
    }
  }
}

function sleep(ms) {
  return new Promise((done) => setTimeout(done, ms));
}

function freePort() {
  return new Promise((done) => {
    const probe = http.createServer().listen(0, "127.0.0.1", () => {
      const { port } = probe.address();
      probe.close(() => done(port));
    });
  });
}

// The centre of the element with that id, or of touch button K for area:K.
async function centre(phone, id) {
  const find = (name) => {
    const area = name.startsWith("area:") &&
      [...document.querySelectorAll("#screen .area")].find((a) => a.textContent === name.slice(5));
    const element = area || document.getElementById(name);
    if (!element) return null;
    const box = element.getBoundingClientRect();
    return { x: box.x + box.width / 2, y: box.y + box.height / 2 };
  };
  if (!(await phone.waitFor(find, id))) throw new Error("no element " + id);
  return phone.evaluate(find, id);
}

// Every fault of the page's layout as it is now.
function layoutFaults() {
  const faults = [];
  const name = (e) => e.id || (e.dataset.bits ? "key " + e.dataset.bits : e.tagName);
  const shown = (e) => e.getClientRects().length > 0 && getComputedStyle(e).visibility !== "hidden";
  const controls = [...document.querySelectorAll("[data-bits], #profile, #fullscreen")].filter(shown);
  const parts = [...controls, ...["screen", "status"].map((id) => document.getElementById(id))];
  const boxes = parts.map((e) => e.getBoundingClientRect());
  for (const control of controls) {
    const box = control.getBoundingClientRect();
    if (box.width < 44 || box.height < 44) faults.push(`${name(control)} is ${box.width}x${box.height}`);
  }
  for (let i = 0; i < parts.length; ++i) {
    const a = boxes[i];
    if (a.left < 0 || a.top < 0 || a.right > innerWidth || a.bottom > innerHeight) {
      faults.push(name(parts[i]) + " is outside the page");
    }
    for (let j = i + 1; j < parts.length; ++j) {
      const b = boxes[j];
      if (a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom) {
        faults.push(name(parts[i]) + " overlaps " + name(parts[j]));
      }
    }
  }
  for (const text of [document.getElementById("status"), document.getElementById("notice")].filter(shown)) {
    if (text.scrollHeight > text.clientHeight + 1 || text.scrollWidth > text.clientWidth + 1) {
      faults.push(`${name(text)} cuts "${text.textContent}"`);
    }
  }
  return faults;
}

// A page of another origin that knows the code: only the Origin tells it apart.
async function foreign(phone, url) {
  const target = new URL(url);
  const code = decodeURIComponent(target.hash.slice(1));
  const other = http.createServer((request, response) => {
    response.setHeader("Content-Type", "text/html");
    response.end(`<!DOCTYPE html><p id="result">opening</p><script>
      const result = document.getElementById("result");
      const socket = new WebSocket("ws://${target.host}/ws");
      socket.binaryType = "arraybuffer";
      socket.onopen = () => {
        socket.send(${JSON.stringify(code)});
        socket.send(new Uint8Array([0x30, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0]));
        result.textContent = "open";
      };
      socket.onclose = (e) => { result.textContent += " closed " + e.code; };
    </script>`);
  });
  await new Promise((done) => other.listen(0, "127.0.0.1", done));
  await phone.goto(`http://127.0.0.1:${other.address().port}/`);
  await phone.waitFor(() => document.getElementById("result").textContent.includes("closed"));
  const result = await phone.evaluate(() => document.getElementById("result").textContent);
  other.close();
  return result;
}

const statusText = () => document.getElementById("status").textContent;

async function runSteps(phone, url, steps) {
  if (steps[0] !== "foreign") await phone.goto(url);
  const held = new Map();
  for (let i = 0; i < steps.length; ++i) {
    const step = steps[i];
    const next = () => steps[++i];
    if (step === "status") {
      const text = next();
      const came = await phone.waitFor((t) => document.getElementById("status").textContent.startsWith(t), text);
      console.log("status: " + (await phone.evaluate(statusText)));
      if (!came) return 1;
    } else if (step === "tap") {
      const id = next();
      const at = await centre(phone, id);
      await (await phone.touch(at.x, at.y)).end();
      console.log("tapped " + id);
    } else if (step === "down") {
      const id = next();
      const at = await centre(phone, id);
      held.set(id, await phone.touch(at.x, at.y));
      console.log("down " + id);
    } else if (step === "up") {
      const id = next();
      await held.get(id).end();
      held.delete(id);
      console.log("up " + id);
    } else if (step === "slide") {
      const from = next(), to = next();
      const start = await centre(phone, from), end = await centre(phone, to);
      const finger = await phone.touch(start.x, start.y);
      await finger.move(end.x, end.y);
      await finger.end();
      console.log("slid " + from + " to " + to);
    } else if (step === "profile") {
      const n = next();
      await phone.evaluate((value) => {
        const box = document.getElementById("profile");
        box.value = value;
        box.dispatchEvent(new Event("change"));
      }, n);
      console.log("profile " + n);
    } else if (step === "fullscreen") {
      const wanted = next() === "on";
      const at = await centre(phone, "fullscreen");
      await (await phone.touch(at.x, at.y)).end();
      const came = await phone.waitFor((on) => !!(document.fullscreenElement || document.webkitFullscreenElement) === on,
                                       wanted);
      console.log("fullscreen " + (came === wanted ? "on" : "off"));
      if (!came) return 1;
    } else if (step === "without") {
      const api = next();
      await phone.preload((what) => {
        for (const name of ["requestFullscreen", "exitFullscreen", "fullscreenElement", "fullscreenEnabled"]) {
          delete Element.prototype[name];
          delete Document.prototype[name];
        }
        if (what === "fullscreen") {
          for (const name of ["webkitRequestFullscreen", "webkitRequestFullScreen", "webkitExitFullscreen",
                              "webkitFullscreenElement", "webkitFullscreenEnabled"]) {
            delete Element.prototype[name];
            delete Document.prototype[name];
          }
        }
      }, api);
      await phone.reload();
      console.log("without " + api);
    } else if (step === "shown") {
      const id = next();
      const shown = await phone.evaluate((name) => document.getElementById(name).getClientRects().length > 0, id);
      console.log(id + ": " + (shown ? "shown" : "hidden"));
    } else if (step === "size") {
      const width = Number(next()), height = Number(next());
      await phone.resize({ width, height });
      console.log(`size ${width}x${height}`);
    } else if (step === "layout") {
      const faults = await phone.evaluate(layoutFaults);
      for (const fault of faults.length ? faults : ["ok"]) console.log("layout: " + fault);
    } else if (step === "say") {
      const text = next();
      await phone.evaluate((t) => { document.getElementById("status").textContent = t; }, text);
      console.log("said " + text);
    } else if (step === "hash") {
      const text = next();
      await phone.evaluate((t) => { location.hash = t; }, text);
      console.log("hash " + text);
    } else if (step === "tabs") {
      const most = Number(next()), address = next();
      const settled = () => /^(Connected|Reconnecting)/.test(document.getElementById("status").textContent);
      for (let count = 0; count < most; ++count) {
        const tab = await phone.newTab(address);
        await tab.waitFor(settled);
        const text = await tab.evaluate(statusText);
        if (!text.startsWith("Connected")) {
          console.log(`tabs ${count}: the next one says ${text}`);
          break;
        }
      }
    } else if (step === "reload") {
      await phone.reload();
      console.log("reloaded");
    } else if (step === "value") {
      const id = next();
      console.log(id + ": " + (await phone.evaluate((name) => document.getElementById(name).value, id)));
    } else if (step === "text") {
      const id = next();
      console.log(id + ": " + (await phone.evaluate((name) => document.getElementById(name).textContent, id)));
    } else if (step === "screenshot") {
      const file = next();
      await phone.screenshot(file);
      console.log("screenshot " + file);
    } else if (step === "foreign") {
      console.log("foreign: " + (await foreign(phone, url)));
    } else if (step === "close") {
      await phone.close();
      phone.closed = true;
      console.log("closed");
      return 0;
    } else if (step === "wait") {
      await sleep(Number(next()));
    } else {
      console.log("unknown step " + step);
      return 2;
    }
  }
  return 0;
}

async function main(args) {
  const engine = args[0].startsWith("--browser=") ? args.shift().slice(10) : "chromium";
  const phone = engine === "webkit" ? await WebDriverPhone.launch() : await PuppeteerPhone.launch(engine);
  const [url, ...steps] = args;
  try {
    return await runSteps(phone, url, steps);
  } finally {
    if (!phone.closed) await phone.close().catch(() => {});
  }
}

main(process.argv.slice(2)).then((code) => process.exit(code), (error) => {
  console.log("failed: " + error.message);
  process.exit(1);
});
