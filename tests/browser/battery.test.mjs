// The battery mode in the browser: the page cannot sleep between frames, so at 30 frames a second the
// game asks for a frame every second repaint. The page counts the game's frames (Module.framesRun).
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { openGame, phoneLandscape, sleep, serverAndBrowser, waitForLine } from './harness.mjs';

// Software rendering at three device pixels a point is slow; the frame rate is what is measured here.
const viewport = { ...phoneLandscape, deviceScaleFactor: 1 };

const shared = serverAndBrowser();

// The game's frames a second over a few seconds, once its first screen has settled.
async function framesPerSecond(query) {
  const { page, lines } = await openGame(shared.chromium.browser, shared.server.url + '?level=Wilbur&stage=1' + query, viewport);
  await waitForLine(lines, /^web: running/);
  await sleep(2000);
  const seconds = 4;
  const start = await page.evaluate(() => [Module.framesRun || 0, performance.now()]);
  await sleep(seconds * 1000);
  const end = await page.evaluate(() => [Module.framesRun || 0, performance.now()]);
  assert.deepEqual(lines.filter((l) => /error|abort/i.test(l)), []);
  await page.close();
  return (end[0] - start[0]) / ((end[1] - start[1]) / 1000);
}

test('with the battery mode the game runs at most 30 frames a second, and without it faster', async (t) => {
  const capped = await framesPerSecond('&fps=30');
  const free = await framesPerSecond('');
  t.diagnostic(`frames a second: ${capped.toFixed(1)} in the battery mode, ${free.toFixed(1)} without`);
  assert.ok(capped > 5, `the game hardly runs in the battery mode: ${capped.toFixed(1)} frames a second`);
  assert.ok(capped <= 32, `the battery mode runs ${capped.toFixed(1)} frames a second`);
  // A slow machine may not reach 30 without the cap either; then only the cap's side can be shown.
  if (free > 36) assert.ok(free > capped * 1.3, `without the battery mode ${free.toFixed(1)}, with it ${capped.toFixed(1)}`);
});
