// A phone's page: real touch events (a tap, a drag that scrolls the stage list) rather than the mouse, and
// the canvas following the page's size times its pixel ratio (at most 2) as the phone turns, the game
// laid out again for the new shape.
import {test} from 'node:test';
import assert from 'node:assert/strict';
import {openPage, probe, sleep, waitFor, waitForScreen, siteAndBrowser} from './harness.mjs';

const shared = siteAndBrowser();

const centre = async (page, under, name) => {
  const found = await waitFor(() => probe(page, 'find', under, name), 10000, name);
  return found.split(' ').map(Number);
};

const canvasSize = (page) => page.evaluate(() => [Module.sorabiCanvas.width, Module.sorabiCanvas.height]);

test('a touch tap and a touch drag reach the game; the canvas follows a turn and a new pixel ratio', async (t) => {
  const page = await openPage(shared.browser, shared.site.origin + '/', {width: 390, height: 844, ratio: 3, touch: true});
  t.after(() => page.close().catch(() => {}));
  await waitForScreen(page, 'Menu');
  // A phone's third pixel is not drawn: twice the CSS size.
  assert.deepEqual(await canvasSize(page), [780, 1688]);
  let mouseEvents = 0;
  await page.exposeFunction('countMouse', () => { mouseEvents += 1; });
  await page.evaluate(() => {
    for (const name of ['mousedown', 'mouseup']) Module.sorabiCanvas.addEventListener(name, () => countMouse());
  });

  // The menu's buttons take taps once they have flown in.
  for (let tries = 0; tries < 8 && (await probe(page, 'screen')) === 'Menu'; ++tries) {
    await page.touchscreen.tap(...await centre(page, 'UIManager', 'HiraganaButton'));
    await waitFor(async () => (await probe(page, 'screen')) !== 'Menu', 1000).catch(() => {});
  }
  assert.equal(await probe(page, 'screen'), 'Stages');
  assert.equal(mouseEvents, 0, 'the tap came as touches only');

  // The first stage's number moves with the list, finger for finger (a short drag: a longer one takes
  // the first row out of view).
  // Once the list has come in and stands still.
  const [x, y] = await waitFor(async () => {
    const first = await probe(page, 'find', 'UIManager/Stages', 'Number');
    await sleep(300);
    return first && first === await probe(page, 'find', 'UIManager/Stages', 'Number') ? first.split(' ').map(Number) : null;
  }, 10000, 'the stage list to settle');
  await page.touchscreen.touchStart(x, y + 150);
  for (let step = 1; step <= 8; ++step) {
    await page.touchscreen.touchMove(x, y + 150 - step * 5);
    await sleep(30);
  }
  await page.touchscreen.touchEnd();
  const [, scrolledY] = await waitFor(async () => {
    const at = await centre(page, 'UIManager/Stages', 'Number');
    return at[1] < y - 30 ? at : null;
  }, 5000, 'the list to scroll with the finger');
  assert.ok(Math.abs(y - 40 - scrolledY) < 2, `the first stage moved from ${y} to ${scrolledY} for 40 px`);
  assert.equal(await probe(page, 'screen'), 'Stages', 'a drag opens no stage');

  // Turned on its side, and back; then another screen.
  const shapes = [
    {width: 844, height: 390, ratio: 3, canvas: [1688, 780]},
    {width: 390, height: 844, ratio: 3, canvas: [780, 1688]},
    {width: 400, height: 700, ratio: 1.5, canvas: [600, 1050]},
  ];
  for (const shape of shapes) {
    const before = await centre(page, 'UIManager/Stages', 'TableButton');
    await page.setViewport({width: shape.width, height: shape.height, deviceScaleFactor: shape.ratio,
                            hasTouch: true, isMobile: true});
    await waitFor(async () => JSON.stringify(await canvasSize(page)) === JSON.stringify(shape.canvas), 5000,
                  `a canvas of ${shape.canvas.join(' x ')}`);
    const [bx, by] = await waitFor(async () => {
      const at = await centre(page, 'UIManager/Stages', 'TableButton');
      return at[0] !== before[0] || at[1] !== before[1] ? at : null;
    }, 5000, 'the layout to follow');
    assert.ok(bx > 0 && bx < shape.width && by > 0 && by < shape.height,
              `the table button at ${bx}, ${by} inside ${shape.width} x ${shape.height}`);
  }
  // Taps land where the new layout put things.
  await page.touchscreen.tap(...await centre(page, 'UIManager/Stages', 'TableButton'));
  await waitFor(async () => (await probe(page, 'screen')) !== 'Stages', 5000, 'the table to open');
});
