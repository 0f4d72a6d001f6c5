// What the browser tests share: a static server for build/web on loopback, Debian's Chromium found on
// PATH (or FW_CHROMIUM) and driven by puppeteer-core, a phone-sized page with touch, and the game's
// console lines.
import { after, before } from 'node:test';
import { execFileSync } from 'node:child_process';
import { createReadStream, existsSync, mkdtempSync, rmSync, statSync } from 'node:fs';
import { createServer } from 'node:http';
import { tmpdir } from 'node:os';
import { createRequire } from 'node:module';
import { extname, join, normalize, resolve } from 'node:path';

// puppeteer-core is installed under build/ (scripts/web-test.sh), outside the source tree.
const modules = resolve(process.env.FW_BROWSER_MODULES || 'build/browser-test');
const puppeteer = createRequire(join(modules, 'package.json'))('puppeteer-core');

export const site = resolve(process.env.FW_WEB_SITE || 'build/web');

const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
                '.data': 'application/octet-stream', '.png': 'image/png' };

// Serves the site on 127.0.0.1 at a free port.
export async function startServer() {
  if (!existsSync(join(site, 'index.html'))) throw new Error(`${site}/index.html is missing: run make web`);
  const server = createServer((req, res) => {
    const path = normalize(decodeURIComponent(new URL(req.url, 'http://x').pathname)).replace(/^(\.\.[/\\])+/, '');
    const file = join(site, path.endsWith('/') ? path + 'index.html' : path);
    if (!file.startsWith(site) || !existsSync(file) || !statSync(file).isFile()) {
      res.writeHead(404).end();
      return;
    }
    res.writeHead(200, { 'Content-Type': types[extname(file)] || 'application/octet-stream' });
    createReadStream(file).pipe(res);
  });
  await new Promise((ok) => server.listen(0, '127.0.0.1', ok));
  return { url: `http://127.0.0.1:${server.address().port}/`, close: () => new Promise((ok) => server.close(ok)) };
}

export function chromiumPath() {
  if (process.env.FW_CHROMIUM) return process.env.FW_CHROMIUM;
  for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
    try {
      return execFileSync('which', [name], { encoding: 'utf8' }).trim();
    } catch { /* next */ }
  }
  throw new Error('no Chromium on PATH (Debian: apt-get install chromium), or set FW_CHROMIUM');
}

// A fresh profile each launch unless one is given (a reload keeps the page's IndexedDB in it).
export async function launch(profile) {
  const userDataDir = profile || mkdtempSync(join(tmpdir(), 'fw-chromium-'));
  const args = ['--headless=new', '--no-first-run', '--disable-background-networking',
                '--disable-component-update', '--disable-sync', '--disable-quic', '--mute-audio',
                '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist',
                '--autoplay-policy=user-gesture-required'];
  // Chromium refuses to start as root without this; it turns its sandbox off, so only then.
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({ executablePath: chromiumPath(), headless: true, userDataDir, args,
                                           protocolTimeout: 120000 });
  const close = async () => {
    await browser.close();
    if (!profile) rmSync(userDataDir, { recursive: true, force: true });
  };
  return { browser, close, userDataDir };
}

// A phone held in landscape: 844 x 390 CSS pixels at 3 device pixels each, with touch.
export const phoneLandscape = { width: 844, height: 390, deviceScaleFactor: 3, isMobile: true, hasTouch: true,
                                isLandscape: true };
export const phonePortrait = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true,
                               isLandscape: false };

// Opens the game; lines collects every console line, in order.
export async function openGame(browser, url, viewport = phoneLandscape) {
  const page = await browser.newPage();
  await page.setViewport(viewport);
  const lines = [];
  page.on('console', (m) => lines.push(m.text()));
  page.on('pageerror', (e) => lines.push('pageerror: ' + e.message));
  await page.goto(url);
  return { page, lines };
}

// Waits until a console line matches; returns it.
export async function waitForLine(lines, pattern, timeoutMs = 60000) {
  const start = Date.now();
  for (;;) {
    const found = lines.find((l) => pattern.test(l));
    if (found) return found;
    if (Date.now() - start > timeoutMs) {
      throw new Error(`no console line like ${pattern} in ${timeoutMs} ms; the last ones:\n` + lines.slice(-25).join('\n'));
    }
    await new Promise((ok) => setTimeout(ok, 100));
  }
}

// The page as shown, read back: average colours of regions given as fractions of the width and height
// ({x0, y0, x1, y1}, y down), and the picture's size in device pixels.
export async function picture(page, regions) {
  const png = await page.screenshot({ encoding: 'base64' });
  return page.evaluate(async (data, wanted) => {
    const img = new Image();
    img.src = 'data:image/png;base64,' + data;
    await img.decode();
    const c = document.createElement('canvas');
    c.width = img.width;
    c.height = img.height;
    const g = c.getContext('2d', { willReadFrequently: true });
    g.drawImage(img, 0, 0);
    const out = { width: img.width, height: img.height };
    for (const [name, r] of Object.entries(wanted)) {
      const x0 = Math.floor(r.x0 * img.width), y0 = Math.floor(r.y0 * img.height);
      const w = Math.max(1, Math.floor((r.x1 - r.x0) * img.width)), h = Math.max(1, Math.floor((r.y1 - r.y0) * img.height));
      const px = g.getImageData(x0, y0, w, h).data;
      const sum = [0, 0, 0];
      for (let i = 0; i < px.length; i += 4) for (let k = 0; k < 3; ++k) sum[k] += px[i + k];
      out[name] = sum.map((s) => s / (px.length / 4));
    }
    return out;
  }, png, regions);
}

// The size of the game's drawing buffer, and of the page it should fill, in device pixels.
export function drawingSize(page) {
  return page.evaluate(() => {
    const c = document.getElementById('canvas');
    return { width: c.width, height: c.height, pageWidth: Math.round(innerWidth * devicePixelRatio),
             pageHeight: Math.round(innerHeight * devicePixelRatio) };
  });
}

export const sleep = (ms) => new Promise((ok) => setTimeout(ok, ms));

// A server and a browser shared by the tests of one file: started before its first test and closed
// after its last. Their fields are set once the first test runs.
export function serverAndBrowser() {
  const shared = { server: null, chromium: null };
  before(async () => {
    shared.server = await startServer();
    shared.chromium = await launch();
  });
  after(async () => {
    await shared.chromium?.close();
    await shared.server?.close();
  });
  return shared;
}
