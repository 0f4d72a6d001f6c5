// The game on a phone's screen: it fills the page at the phone's own pixels, in landscape and in
// portrait, and follows the page when the address bar comes and goes or the phone turns mid-stage.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { drawingSize, openGame, phoneLandscape, phonePortrait, picture, sleep, serverAndBrowser,
         waitForLine } from './harness.mjs';

const shared = serverAndBrowser();

const background = [43, 58, 31];  // the page behind the canvas (shell.html)
const regions = {
  sky: { x0: 0.03, y0: 0.02, x1: 0.2, y1: 0.06 },
  ground: { x0: 0.02, y0: 0.55, x1: 0.2, y1: 0.7 },
  lowerRight: { x0: 0.96, y0: 0.96, x1: 1, y1: 1 },
};

// What is wrong with the picture, or '' when the range fills it.
function rangeProblem(shot) {
  const [r, , b] = shot.sky;
  if (!(b > 150 && b > r + 20)) return `the top is not sky but ${shot.sky.map(Math.round)}`;
  const [gr, gg, gb] = shot.ground;
  if (!(gg > gr && gg > gb + 30)) return `the lower left is not grass but ${shot.ground.map(Math.round)}`;
  const off = shot.lowerRight.map((v, i) => Math.abs(v - background[i]));
  if (Math.max(...off) <= 6) return 'the lower right corner shows the page behind the game';
  return '';
}

// The stage fades in: waits up to 15 s for the picture to show the range.
async function expectFilled(page, viewport, what) {
  // The game follows a resize at its next frame; on a loaded machine a frame can take a while.
  const wanted = { width: viewport.width * viewport.deviceScaleFactor, height: viewport.height * viewport.deviceScaleFactor };
  let size = await drawingSize(page);
  for (const start = Date.now(); Date.now() - start < 10000 && (size.width !== wanted.width || size.height !== wanted.height);
       await sleep(100)) {
    size = await drawingSize(page);
  }
  assert.equal(size.width, wanted.width, `${what}: drawing width`);
  assert.equal(size.height, wanted.height, `${what}: drawing height`);
  let problem = '';
  for (const start = Date.now(); Date.now() - start < 15000; await sleep(250)) {
    const shot = await picture(page, regions);
    assert.equal(shot.width, size.width, `${what}: picture width`);
    problem = rangeProblem(shot);
    if (!problem) return;
  }
  assert.fail(`${what}: ${problem}`);
}

for (const [name, viewport] of [['landscape', phoneLandscape], ['portrait', phonePortrait]]) {
  test(`the range fills a phone held in ${name}, at the phone's pixels`, async () => {
    const { page, lines } = await openGame(shared.chromium.browser, shared.server.url + '?level=Wilbur&stage=1', viewport);
    await waitForLine(lines, /^web: running/);
    await expectFilled(page, viewport, name);
    assert.deepEqual(lines.filter((l) => /error|abort/i.test(l)), []);
    await page.close();
  });
}

test('the address bar coming and going and the phone turning mid-stage resize the game', async () => {
  const { page, lines } = await openGame(shared.chromium.browser, shared.server.url + '?autoplay&level=Wilbur&stage=1',
                                         phoneLandscape);
  await waitForLine(lines, /^web: running/);
  await sleep(3000);
  const steps = [
    ['the address bar shows', { ...phoneLandscape, height: phoneLandscape.height - 56 }],
    ['the address bar hides', phoneLandscape],
    ['the phone turns upright', phonePortrait],
    ['the phone turns back', phoneLandscape],
  ];
  for (const [what, viewport] of steps) {
    await page.setViewport(viewport);
    await sleep(1000);
    await expectFilled(page, viewport, what);
  }
  assert.deepEqual(lines.filter((l) => /error|abort/i.test(l)), []);
  await page.close();
});

test('the first touch takes the page to full screen, unless the address says nofullscreen', async () => {
  for (const [query, wanted] of [['', true], ['&nofullscreen', false]]) {
    const { page, lines } = await openGame(shared.chromium.browser, shared.server.url + '?level=Wilbur&stage=1' + query,
                                           phoneLandscape);
    await waitForLine(lines, /^web: running/);
    const fullscreen = () => page.evaluate(() => Boolean(document.fullscreenElement));
    assert.equal(await fullscreen(), false, `${query}: before the touch`);
    await page.touchscreen.tap(phoneLandscape.width / 2, phoneLandscape.height / 2);
    await sleep(1000);
    assert.equal(await fullscreen(), wanted, `${query}: after the touch`);
    await expectFilled(page, phoneLandscape, `${query}: after the touch`);
    await page.close();
  }
});
