// The web build beside the native one on this machine (`make web-bench`):
//  - frames per second of the Wilbur stage in headless Chromium, at the screen's rate (the page's
//    requestAnimationFrame) and unpaced (frames by setTimeout(0)), and the native program at the
//    same size unpaced (--screenshot steps without sleeping);
//  - the download: page, script, wasm and assets, raw and gzip;
//  - the time from opening the page to the loop running and to the first menu (a fresh profile: the
//    handedness question's boards).
import { execFileSync } from 'node:child_process';
import { readdirSync, readFileSync, statSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { gzipSync } from 'node:zlib';
import { launch, openGame, phoneLandscape, picture, site, sleep, startServer, waitForLine } from '../../tests/browser/harness.mjs';

const width = +(process.env.FW_BENCH_WIDTH || 844), height = +(process.env.FW_BENCH_HEIGHT || 390);
const seconds = +(process.env.FW_BENCH_SECONDS || 20);
const native = resolve(process.env.FW_NATIVE || 'build/fletchwin');

function download() {
  let raw = 0, packed = 0;
  const rows = [];
  for (const name of readdirSync(site).sort()) {
    const file = join(site, name);
    if (!statSync(file).isFile()) continue;
    const bytes = readFileSync(file);
    const gz = gzipSync(bytes, { level: 9 }).length;
    raw += bytes.length;
    packed += gz;
    rows.push(`  ${name.padEnd(12)} ${(bytes.length / 1e6).toFixed(2).padStart(7)} MB raw ${(gz / 1e6).toFixed(2).padStart(7)} MB gzip`);
  }
  return `download:\n${rows.join('\n')}\n  ${'all'.padEnd(12)} ${(raw / 1e6).toFixed(2).padStart(7)} MB raw ${(packed / 1e6).toFixed(2).padStart(7)} MB gzip`;
}

async function framesPerSecond(page, ms) {
  const count = () => page.evaluate(() => Browser.mainLoop.currentFrameNumber);
  const a = await count(), t = Date.now();
  await sleep(ms);
  return (await count() - a) / ((Date.now() - t) / 1000);
}

async function web() {
  const server = await startServer();
  const chromium = await launch();
  const viewport = { ...phoneLandscape, width, height, deviceScaleFactor: 1 };
  const opened = Date.now();
  const { page, lines } = await openGame(chromium.browser, server.url + '?level=Wilbur&stage=1', viewport);
  await waitForLine(lines, /^web: running/);
  const running = Date.now() - opened;
  // The menu is there once its lowest board (light wood) stands in the middle of the picture.
  let shown = NaN;
  for (const start = Date.now(); Date.now() - start < 30000; await sleep(100)) {
    const [r, g, b] = (await picture(page, { board: { x0: 0.42, y0: 0.31, x1: 0.58, y1: 0.37 } })).board;
    if (r > 170 && g > 130 && r > b + 50 && g > b + 20) {
      shown = Date.now() - opened;
      break;
    }
  }
  await sleep(2000);
  const paced = await framesPerSecond(page, seconds * 1000);
  await page.evaluate(() => _emscripten_set_main_loop_timing(0, 0));  // EM_TIMING_SETTIMEOUT, no wait
  const unpaced = await framesPerSecond(page, seconds * 1000);
  await chromium.close();
  await server.close();
  return `web at ${width}x${height} in headless Chromium (SwiftShader WebGL2):\n` +
         `  ${paced.toFixed(1)} fps at the screen's rate, ${unpaced.toFixed(1)} fps unpaced\n` +
         `  page opened to loop running ${running} ms, to the first menu drawn ${shown} ms`;
}

function nativeFps() {
  const frames = Math.round(seconds * 30);
  const env = { ...process.env, SDL_VIDEODRIVER: process.env.SDL_VIDEODRIVER || 'offscreen',
                SDL_AUDIODRIVER: 'dummy', ALSOFT_DRIVERS: 'null' };
  const run = (n) => {
    const t = Date.now();
    execFileSync(native, ['--level', 'Wilbur', '--stage', '1', '--size', `${width}x${height}`, '--frames', String(n),
                          '--screenshot', '/dev/null', '--data-dir', join(process.env.TMPDIR || '/tmp', 'fw-bench-native')],
                 { env, stdio: 'ignore' });
    return (Date.now() - t) / 1000;
  };
  // The start-up is timed alone and taken off.
  const startup = run(1);
  const total = run(frames);
  return `native at ${width}x${height} (${native}, offscreen GL on llvmpipe):\n` +
         `  ${(frames / (total - startup)).toFixed(1)} fps unpaced (start-up ${startup.toFixed(2)} s)`;
}

console.log(download());
console.log(await web());
console.log(nativeFps());
