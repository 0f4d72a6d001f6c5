// The bot plays a stage on the phone-sized page through the same touches a person makes; the stage's
// line reaches the console, the saves reach IndexedDB, and after a reload the game goes on from them.
import assert from 'node:assert/strict';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, test } from 'node:test';
import { launch, openGame, phoneLandscape, sleep, startServer, waitForLine } from './harness.mjs';

// Software rendering at three device pixels a point is slow; the bot's stage needs frames, not pixels.
const viewport = { ...phoneLandscape, deviceScaleFactor: 1 };
const stageLine = /^stage Wilbur (One|Two): player (\d+), opponent (\d+), (won|lost)$/;
const stageMinutes = 12;
// Frames of exactly 1/60 s, as the game's own tests step (the --screenshot flag's stepping; its one
// picture would come after the last of the frames, which the stage's end forestalls): with software
// rendering the page draws some 40 frames a second, and the bot aims frame by frame.
const fixedFrames = '&screenshot=/tmp/unused.png&frames=100000';

let server, profile;
before(async () => {
  server = await startServer();
  profile = mkdtempSync(join(tmpdir(), 'fw-chromium-saves-'));
});
after(async () => {
  await server?.close();
  if (profile) rmSync(profile, { recursive: true, force: true });
});

// Waits until the page has copied its saves to IndexedDB and no copy is pending.
async function savesPersisted(page) {
  let last = -1;
  for (const start = Date.now(); Date.now() - start < 30000; await sleep(500)) {
    const now = await page.evaluate(() => Module.savesPersisted || 0);
    if (now > 0 && now === last) return now;
    last = now;
  }
  assert.fail('the saves never reached IndexedDB');
}

test('the bot plays a stage, and after a reload the next stage starts from the saved progress', async () => {
  // One browser profile for both visits: the reload finds the first visit's IndexedDB.
  let chromium = await launch(profile);
  let { page, lines } = await openGame(chromium.browser, server.url + '?autoplay&level=Wilbur&stage=1&quit-after-stages=1' + fixedFrames,
                                       viewport);
  const first = (await waitForLine(lines, stageLine, stageMinutes * 60000)).match(stageLine);
  assert.equal(first[1], 'One');
  await waitForLine(lines, /^web: the game ended with status 0$/, 10000);
  assert.ok((await savesPersisted(page)) > 0);
  await chromium.close();

  // A new visit without a stage: the game picks the furthest one unlocked, which the win has saved.
  chromium = await launch(profile);
  ({ page, lines } = await openGame(chromium.browser, server.url + '?autoplay&level=Wilbur&quit-after-stages=1' + fixedFrames,
                                    viewport));
  const second = (await waitForLine(lines, stageLine, stageMinutes * 60000)).match(stageLine);
  assert.equal(second[1], first[4] === 'won' ? 'Two' : 'One', `after "${first[0]}"`);
  await chromium.close();
});
