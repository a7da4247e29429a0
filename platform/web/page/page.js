// The page around the game: it fits the canvas to the browser's window at
// the game's aspect, tells the program whether the screen is a phone held
// upright (which has the game arranged for it, under the page's own bar),
// shows a loading indicator until the first frame, lets the first touch of
// the page start the sound, and says when the game has ended or could not
// start. The program calls Module.page's hooks (platform/web/web_page.cpp).
'use strict';

(function () {
  const canvas = document.getElementById('canvas');
  const loading = document.getElementById('loading');
  const ended = document.getElementById('ended');

  const bar = document.getElementById('bar');
  const BAR_HEIGHT = 48;  // CSS pixels; page.css gives #bar the same

  // The room the canvas has, in CSS pixels: the whole window, or below the
  // bar on a phone held upright.
  function room(tall) {
    return {width: window.innerWidth, height: window.innerHeight - (tall ? BAR_HEIGHT : 0)};
  }

  // A screen taller than wide whose pointer is a finger.
  function isTallTouch() {
    return window.innerHeight > window.innerWidth && matchMedia('(pointer: coarse)').matches;
  }

  // The canvas holds the framebuffer at the drawing scale; it is shown as
  // large as its room allows at the same aspect.
  function fit() {
    if (!canvas.width || !canvas.height) return;
    const tall = document.body.classList.contains('tall');
    const space = room(tall), top = tall ? BAR_HEIGHT : 0;
    const shown = Math.min(space.width / canvas.width, space.height / canvas.height);
    const width = canvas.width * shown, height = canvas.height * shown;
    canvas.style.width = width + 'px';
    canvas.style.height = height + 'px';
    canvas.style.left = Math.floor((space.width - width) / 2) + 'px';
    canvas.style.top = top + Math.floor((space.height - height) / 2) + 'px';
  }
  window.addEventListener('resize', fit);

  // A browser plays sound only once the player has touched the page.
  function unlockSound() {
    const context = Module.SDL2 && Module.SDL2.audioContext;
    if (context && context.state === 'suspended') context.resume();
  }
  for (const type of ['pointerdown', 'touchstart', 'keydown'])
    window.addEventListener(type, unlockSound, {capture: true, passive: true});

  document.getElementById('again').addEventListener('click', () => location.reload());

  window.Module = {
    canvas: canvas,
    print: (text) => console.log(text),
    printErr: (text) => console.error(text),
    // A program that cannot load or start says so where the indicator was.
    onAbort(what) {
      loading.hidden = false;
      loading.querySelector('.spinner').hidden = true;
      loading.querySelector('p').textContent = 'The game could not start: ' + what;
    },
    page: {
      firstFrameAt: null,   // performance.now() of the first present
      presentTimes: null,   // an array while someone measures: performance.now() of every present
      endedWith: null,      // the game's exit code, once it has ended
      screenChanged: false, // set on a resize or a new pixel ratio until the program takes it
      room,
      isTallTouch,
      windowOpened(tall) {
        document.body.classList.toggle('tall', !!tall);
        bar.hidden = !tall;
        fit();
        canvas.focus();
      },
      presented() {
        const now = performance.now();
        if (this.firstFrameAt === null) {
          this.firstFrameAt = now;
          loading.hidden = true;
        }
        if (this.presentTimes) this.presentTimes.push(now);
      },
      gameEnded(code) {
        this.endedWith = code;
        loading.hidden = true;
        ended.hidden = false;
        document.getElementById('again').focus();
      },
    },
  };
})();
