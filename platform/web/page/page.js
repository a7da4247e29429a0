// The page around the game: it fits the canvas to the browser's window at
// the game's aspect, shows a loading indicator until the first frame, lets
// the first touch of the page start the sound, and says when the game has
// ended or could not start (a file that does not load included). The program
// calls Module.page's hooks (platform/web/web_page.cpp).
'use strict';

(function () {
  const canvas = document.getElementById('canvas');
  const loading = document.getElementById('loading');
  const ended = document.getElementById('ended');

  // The canvas holds the framebuffer at the drawing scale; it is shown as
  // large as the window allows at the same aspect.
  function fit() {
    if (!canvas.width || !canvas.height) return;
    const room = Math.min(window.innerWidth / canvas.width, window.innerHeight / canvas.height);
    const width = canvas.width * room, height = canvas.height * room;
    canvas.style.width = width + 'px';
    canvas.style.height = height + 'px';
    // Never above or left of the window: a size that rounds a hair over the
    // window's would otherwise put the canvas at -1.
    canvas.style.left = Math.max(0, Math.floor((window.innerWidth - width) / 2)) + 'px';
    canvas.style.top = Math.max(0, Math.floor((window.innerHeight - height) / 2)) + 'px';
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
      windowOpened() {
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

  // Before the first frame, any failure to load a file or to start is the
  // game's failure to start: the player reads it instead of a spinner that
  // turns for ever.
  function failedToStart(what) {
    if (Module.page.firstFrameAt === null) Module.onAbort(what);
  }
  window.addEventListener('error', (event) => failedToStart(event.message || String(event.error)));
  window.addEventListener('unhandledrejection', (event) => failedToStart(String(event.reason)));
  const program = document.createElement('script');
  program.src = 'lumeko.js';
  program.async = true;
  program.onerror = () => failedToStart('its program (lumeko.js) could not be loaded');
  document.body.appendChild(program);
})();
