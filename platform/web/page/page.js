// The page around the game: it fits the canvas to the browser's window at
// the game's aspect, tells the program whether the screen is a phone held
// upright (which has the game arranged for it, under the page's own bar),
// shows a loading indicator until the first frame, lets the first touch of
// the page start the sound, has a speaker button and a full-screen button
// (and F11), fetches the program's pictures, sounds and faces beside it, and
// says when the game has ended or could not start (a file that does not load
// included). The program calls Module.page's hooks
// (platform/web/web_page.cpp).
'use strict';

(function () {
  const canvas = document.getElementById('canvas');
  const loading = document.getElementById('loading');
  const ended = document.getElementById('ended');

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
    // Never above or left of its room: a size that rounds a hair over the
    // room's would otherwise put the canvas at -1.
    canvas.style.left = Math.max(0, Math.floor((space.width - width) / 2)) + 'px';
    canvas.style.top = top + Math.max(0, Math.floor((space.height - height) / 2)) + 'px';
    fitBar(tall, space.width - width, space.height - height);
  }

  // The page's bar (the speaker, the full screen and the line of keys) shows
  // in the margin above or beside the game where there is one, never over
  // it; where there is none, M and F11 do what its buttons do. On a phone
  // held upright it is a bar of its own above the game.
  function fitBar(tall, spareWidth, spareHeight) {
    document.body.classList.toggle('bar-above', !tall && spareHeight / 2 >= 36);
    document.body.classList.toggle('bar-beside', !tall && spareHeight / 2 < 36 && spareWidth / 2 >= 96);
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

  // The speaker button asks the game to mute or bring the sound back, as
  // the M key does; the game says which it is now (Module.page.muted).
  const muteButton = document.getElementById('mute');
  muteButton.addEventListener('click', () => {
    Module.page.muteRequests += 1;
    setTimeout(() => { if (Module.lumekoWake) Module.lumekoWake(); }, 0);
    canvas.focus();
  });

  // F11 and the page's button fill the screen with the page; the canvas
  // is fitted again when the window's size changes.
  const fullButton = document.getElementById('full');
  function toggleFullScreen() {
    if (document.fullscreenElement) document.exitFullscreen().catch(() => {});
    else document.documentElement.requestFullscreen().catch(() => {});
  }
  fullButton.addEventListener('click', () => {
    toggleFullScreen();
    canvas.focus();
  });
  window.addEventListener('keydown', (event) => {
    if (event.key !== 'F11') return;
    event.preventDefault();
    if (!event.repeat) toggleFullScreen();
  }, {capture: true});
  document.addEventListener('fullscreenchange', () => {
    fullButton.setAttribute('aria-pressed', document.fullscreenElement ? 'true' : 'false');
    fit();
  });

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
      muteRequests: 0,      // presses of the speaker button the game has not yet taken
      packs: [],            // the packs of pictures (ArrayBuffers) the program has not yet taken
      muted(on) {
        muteButton.setAttribute('aria-pressed', on ? 'true' : 'false');
        muteButton.textContent = on ? '🔇' : '🔊';
      },
      groundColour(rgb) {
        document.documentElement.style.setProperty('--ground', '#' + rgb.toString(16).padStart(6, '0'));
      },
      screenChanged: false, // set on a resize or a new pixel ratio until the program takes it
      room,
      isTallTouch,
      windowOpened(tall) {
        document.body.classList.toggle('tall', !!tall);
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

  // The pictures, sounds and faces come beside the program, fetched while
  // the browser compiles it: lumeko.data before the program starts, and the
  // pictures' sharp twins (lumeko-2x.data) for a drawing scale of 2 or more.
  // A screen that calls for them at once (a pixel ratio of 1.5 or more, or a
  // window twice the game's size) has them before the first frame; any other
  // fetches them when the program first asks (a larger window later) and is
  // drawn afresh when they come, with the pictures enlarged meanwhile.
  const PACK_FILES = ['lumeko.data', 'lumeko-2x.data'];
  const GAME_SIZE = {width: 839, height: 681};
  const packFetches = [];
  function fetchPack(pack) {
    if (!packFetches[pack]) {
      packFetches[pack] = fetch(PACK_FILES[pack]).then((response) => {
        if (!response.ok) throw new Error(PACK_FILES[pack] + ' could not be loaded: ' + response.status);
        return response.arrayBuffer();
      }).then((bytes) => {
        Module.page.packs[pack] = bytes;
      });
    }
    return packFetches[pack];
  }
  // Without the twins the game plays on with its pictures enlarged; without
  // lumeko.data it cannot start.
  function packBeforeStart(pack, required) {
    const fetched = fetchPack(pack);
    Module.preRun.push(() => {
      Module.addRunDependency(PACK_FILES[pack]);
      fetched.then(() => Module.removeRunDependency(PACK_FILES[pack]), (error) => {
        if (required) {
          failedToStart(error.message);
          return;
        }
        console.error(error.message);
        Module.removeRunDependency(PACK_FILES[pack]);
      });
    });
  }
  Module.preRun = [];
  packBeforeStart(0, true);
  if ((window.devicePixelRatio || 1) >= 1.5 ||
      Math.min(window.innerWidth / GAME_SIZE.width, window.innerHeight / GAME_SIZE.height) >= 1.9)
    packBeforeStart(1, false);
  Module.page.wantSharpTwins = () => {
    if (packFetches[1]) return;
    fetchPack(1).then(() => {
      Module.page.screenChanged = true;
      if (Module.lumekoWake) Module.lumekoWake();
    }, (error) => console.error(error.message));  // the pictures stay enlarged
  };
  window.addEventListener('error', (event) => failedToStart(event.message || String(event.error)));
  window.addEventListener('unhandledrejection', (event) => failedToStart(String(event.reason)));
  const program = document.createElement('script');
  program.src = 'lumeko.js';
  program.async = true;
  program.onerror = () => failedToStart('its program (lumeko.js) could not be loaded');
  document.body.appendChild(program);
})();
