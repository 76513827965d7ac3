#!/usr/bin/env node
// A phone in landscape: Debian's chromium, headless, touching the server's page.
//   phone.js URL STEP...
// Steps, run in order (each prints one line; a failed expectation ends with exit code 1):
//   status TEXT        waits until the status line begins with TEXT
//   tap ID             a finger down and up on the element with that id
//   down ID / up ID    a finger put down on it, kept there, and lifted (several at once)
//   slide ID TO        a finger down on ID, moved onto TO, lifted there
//   area K             a tap on the drawn touch button K (waits for it to be drawn)
//   layout NAME        chooses the page's layout: handheld or gamepad
//   drag ID DX DY      a thumb down on ID, moved by DX, DY pixels in small steps, kept there
//                      a moment and lifted
//   push ID DX DY      the same thumb kept down there until "up ID"
//   profile N          types N into the profile box
//   fullscreen         taps the Full screen button and waits for the page to fill the screen
//   reload             loads the page again (what the profile box keeps survives)
//   value ID           prints the value of the element
//   screenshot FILE    a PNG of the page
//   foreign            instead of the page, one from another origin opens the socket with the
//                      URL's code and presses A; prints "foreign: " and what became of it
//   wait MS            waits (only for what has no event to wait on, such as a steady state)
"use strict";
const http = require("node:http");
const puppeteer = require("puppeteer-core");

const patience = 15000;

async function launch() {
  const args = ["--no-first-run", "--no-default-browser-check", "--disable-gpu"];
  // Chromium's sandbox cannot start as root.
  if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");
  return puppeteer.launch({
    executablePath: process.env.CHROMIUM || "/usr/bin/chromium",
    headless: true,
    args,
    defaultViewport: { width: 844, height: 390, deviceScaleFactor: 2, isMobile: true, hasTouch: true, isLandscape: true },
  });
}

async function centre(page, selector) {
  const element = await page.waitForSelector(selector, { timeout: patience });
  const box = await element.boundingBox();
  return { x: box.x + box.width / 2, y: box.y + box.height / 2 };
}

// A page of another origin that knows the code: only the Origin tells it apart.
async function foreign(page, url) {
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
  await page.goto(`http://127.0.0.1:${other.address().port}/`);
  await page.waitForFunction(() => document.getElementById("result").textContent.includes("closed"),
                             { timeout: patience });
  const result = await page.$eval("#result", (e) => e.textContent);
  other.close();
  return result;
}

async function run(url, steps) {
  const browser = await launch();
  try {
    const page = await browser.newPage();
    page.on("pageerror", (error) => console.log("page error: " + error.message));
    if (steps[0] !== "foreign") await page.goto(url);
    const held = new Map();
    for (let i = 0; i < steps.length; ++i) {
      const step = steps[i];
      const next = () => steps[++i];
      if (step === "status") {
        const text = next();
        try {
          await page.waitForFunction((t) => document.getElementById("status").textContent.startsWith(t),
                                     { timeout: patience }, text);
        } catch {
          console.log("status: " + (await page.$eval("#status", (e) => e.textContent)));
          return 1;
        }
        console.log("status: " + (await page.$eval("#status", (e) => e.textContent)));
      } else if (step === "tap") {
        const id = next();
        const at = await centre(page, "#" + id);
        const finger = await page.touchscreen.touchStart(at.x, at.y);
        await finger.end();
        console.log("tapped " + id);
      } else if (step === "down") {
        const id = next();
        const at = await centre(page, "#" + id);
        held.set(id, await page.touchscreen.touchStart(at.x, at.y));
        console.log("down " + id);
      } else if (step === "up") {
        const id = next();
        await held.get(id).end();
        held.delete(id);
        console.log("up " + id);
      } else if (step === "slide") {
        const from = next(), to = next();
        const start = await centre(page, "#" + from), end = await centre(page, "#" + to);
        const finger = await page.touchscreen.touchStart(start.x, start.y);
        await finger.move(end.x, end.y);
        await finger.end();
        console.log("slid " + from + " to " + to);
      } else if (step === "area") {
        const k = next();
        await page.waitForFunction((n) => [...document.querySelectorAll("#screen .area")]
                                     .some((a) => a.textContent === n), { timeout: patience }, k);
        const handle = await page.evaluateHandle((n) => [...document.querySelectorAll("#screen .area")]
                                                   .find((a) => a.textContent === n), k);
        const box = await handle.boundingBox();
        const finger = await page.touchscreen.touchStart(box.x + box.width / 2, box.y + box.height / 2);
        await finger.end();
        console.log("tapped area " + k);
      } else if (step === "layout") {
        const name = next();
        await page.select("#layout", name);
        console.log("layout " + name);
      } else if (step === "drag" || step === "push") {
        const id = next(), dx = Number(next()), dy = Number(next());
        const at = await centre(page, "#" + id);
        const finger = await page.touchscreen.touchStart(at.x, at.y);
        for (let k = 1; k <= 8; ++k) await finger.move(at.x + dx * k / 8, at.y + dy * k / 8);
        await new Promise((done) => setTimeout(done, 100));
        if (step === "push") {
          held.set(id, finger);
          console.log("pushed " + id + " by " + dx + "," + dy);
        } else {
          await finger.end();
          console.log("dragged " + id + " by " + dx + "," + dy);
        }
      } else if (step === "profile") {
        const n = next();
        await page.$eval("#profile", (box, value) => {
          box.value = value;
          box.dispatchEvent(new Event("change"));
        }, n);
        console.log("profile " + n);
      } else if (step === "fullscreen") {
        const at = await centre(page, "#fullscreen");
        const finger = await page.touchscreen.touchStart(at.x, at.y);
        await finger.end();
        await page.waitForFunction(() => document.fullscreenElement !== null, { timeout: patience });
        console.log("fullscreen");
      } else if (step === "reload") {
        await page.reload();
        console.log("reloaded");
      } else if (step === "value") {
        const id = next();
        console.log(id + ": " + (await page.$eval("#" + id, (e) => e.value)));
      } else if (step === "screenshot") {
        const file = next();
        await page.screenshot({ path: file });
        console.log("screenshot " + file);
      } else if (step === "foreign") {
        console.log("foreign: " + (await foreign(page, url)));
      } else if (step === "wait") {
        await new Promise((done) => setTimeout(done, Number(next())));
      } else {
        console.log("unknown step " + step);
        return 2;
      }
    }
    return 0;
  } finally {
    await browser.close();
  }
}

const [url, ...steps] = process.argv.slice(2);
run(url, steps).then((code) => process.exit(code), (error) => {
  console.log("failed: " + error.message);
  process.exit(1);
});
