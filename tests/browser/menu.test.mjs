// The first menu on a fresh phone: the handedness question is drawn on its boards, and a tap on one
// answers it (the boards go and the stage goes on).
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { openGame, phoneLandscape, picture, sleep, serverAndBrowser, waitForLine } from './harness.mjs';

const shared = serverAndBrowser();

// The "Right-handed" board, the lowest of the three, in the middle of a landscape phone's picture.
const board = { x0: 0.42, y0: 0.31, x1: 0.58, y1: 0.37 };
const isWood = ([r, g, b]) => r > 170 && g > 130 && r > b + 50 && g > b + 20;

async function waitForPicture(page, wanted, what) {
  let seen;
  for (const start = Date.now(); Date.now() - start < 20000; await sleep(250)) {
    seen = (await picture(page, { board })).board;
    if (wanted(seen)) return;
  }
  assert.fail(`${what}: the board's place shows ${seen.map(Math.round)}`);
}

test('a fresh phone is asked its handedness on boards, and a tap on one answers it', async () => {
  const { page, lines } = await openGame(shared.chromium.browser, shared.server.url + '?level=Wilbur&stage=1', phoneLandscape);
  await waitForLine(lines, /^web: running/);
  await waitForPicture(page, isWood, 'the question is drawn');
  const x = phoneLandscape.width * (board.x0 + board.x1) / 2, y = phoneLandscape.height * (board.y0 + board.y1) / 2;
  await page.touchscreen.tap(x, y);
  await waitForPicture(page, (c) => !isWood(c), 'after the tap the boards go');
  assert.deepEqual(lines.filter((l) => /error|abort/i.test(l)), []);
  await page.close();
});
