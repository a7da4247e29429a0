// The page around the game: it fits the canvas to the browser's window at
// the game's aspect, tells the program whether the screen is a phone held
// upright (which has the game arranged for it, under the page's own bar),
// shows a loading indicator until the first frame, lets the first touch of
// the page start the sound, has a speaker button and a full-screen button
// (and F11), asks before Esc ends the game, tells a screen reader what the
// game shows change, fetches the program's pictures, sounds and faces beside
// it (each checked against the release's table), and says when the game has
// ended or could not start, naming the file that did not come. The program
// calls Module.page's hooks (platform/web/web_page.cpp).
'use strict';

(function () {
  clearTimeout(window.lumekoPageTimer);
  const canvas = document.getElementById('canvas');
  const loading = document.getElementById('loading');
  const ended = document.getElementById('ended');
  const confirmBox = document.getElementById('confirm');
  const newsLine = document.getElementById('news');

  // The files of this release: their names on the host (with their
  // contents' hash in them), lengths and hashes. The release step
  // (tools/web_release.py) writes it; a page served straight from the build
  // folder has none and fetches the files by their own names, unchecked.
  const RELEASE = /*RELEASE*/null/*RELEASE*/;
  const FETCH_LIMIT_MS = 20000;  // a file that has not come by then is not coming
  function hostName(file) { return RELEASE ? RELEASE.files[file].name : file; }

  const BAR_HEIGHT = 48;  // CSS pixels; page.css gives #bar the same

  // The room the canvas has, in CSS pixels: the whole window, or below the
  // bar on a phone held upright.
  function room(tall) {
    return {width: window.innerWidth, height: window.innerHeight - (tall ? BAR_HEIGHT : 0)};
  }

  // What the screen is like, which picks the game's arrangement: 0 played
  // with a mouse, 1 by touch and taller than wide, 2 by touch and held
  // sideways (a phone turned, a tablet).
  function screenForm() {
    if (!matchMedia('(pointer: coarse)').matches) return 0;
    return window.innerHeight > window.innerWidth ? 1 : 2;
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
  // in the margin above or beside the game where there is one; where a touch
  // screen leaves none, its buttons stand in the room the game's arrangement
  // keeps for them (or over the game's top right corner), so that a finger
  // reaches them on every screen. With a mouse M and F11 do the same. On a phone
  // held upright it is a bar of its own above the game.
  const BAR_ROOM = {height: 48, width: 104};  // CSS pixels the bar takes
  let ownPlace = null;
  function fitBar(tall, spareWidth, spareHeight) {
    const above = !tall && spareHeight / 2 >= BAR_ROOM.height;
    const beside = !tall && !above && spareWidth / 2 >= BAR_ROOM.width;
    // A mouse has M and F11 where there is no margin; a finger needs the buttons.
    const over = !tall && !above && !beside && matchMedia('(pointer: coarse)').matches;
    document.body.classList.toggle('bar-above', above);
    document.body.classList.toggle('bar-beside', beside);
    document.body.classList.toggle('bar-over', over && !ownPlace);
    document.body.classList.toggle('bar-placed', over && !!ownPlace);
    const bar = document.getElementById('bar');
    for (const side of ['left', 'top', 'right', 'width', 'height']) bar.style[side] = '';
    if (over && ownPlace) {
      // The room the arrangement keeps for them, the buttons one above the
      // other when it is taller than wide.
      const box = canvas.getBoundingClientRect();
      bar.style.left = box.left + ownPlace.x * box.width + 'px';
      bar.style.top = box.top + ownPlace.y * box.height + 'px';
      bar.style.width = ownPlace.width * box.width + 'px';
      bar.style.height = ownPlace.height * box.height + 'px';
    } else if (over) {
      bar.style.top = canvas.style.top;
      bar.style.right = Math.max(0, Math.floor(spareWidth / 2)) + 'px';
    }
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

  function wakeGame() {
    setTimeout(() => { if (Module.lumekoWake) Module.lumekoWake(); }, 0);
  }

  // The speaker button asks the game to mute or bring the sound back, as
  // the M key does; the game says which it is now (Module.page.muted). The
  // page remembers a mute for the next visit, and nothing else.
  const MUTE_KEY = 'lumeko.muted';
  function mutedLastTime() {
    try { return localStorage.getItem(MUTE_KEY) === '1'; } catch (error) { return false; }
  }
  function rememberMute(on) {
    try {
      if (on) localStorage.setItem(MUTE_KEY, '1');
      else localStorage.removeItem(MUTE_KEY);
    } catch (error) { /* a browser that keeps nothing plays unmuted next time */ }
  }
  const muteButton = document.getElementById('mute');
  muteButton.addEventListener('click', () => {
    Module.page.muteRequests += 1;
    wakeGame();
  });

  // F11 and the page's button fill the screen with the page; the canvas
  // is fitted again when the window's size changes.
  const fullButton = document.getElementById('full');
  let leftFullScreenAt = -Infinity;
  function toggleFullScreen() {
    if (document.fullscreenElement) document.exitFullscreen().catch(() => {});
    else document.documentElement.requestFullscreen().catch(() => {});
  }
  fullButton.addEventListener('click', toggleFullScreen);
  document.addEventListener('fullscreenchange', () => {
    fullButton.setAttribute('aria-pressed', document.fullscreenElement ? 'true' : 'false');
    if (!document.fullscreenElement) leftFullScreenAt = performance.now();
    fit();
  });

  // Keys. The game listens on the window after everything else; a key the
  // page takes for itself goes no further.
  let boxOpen = false;     // the game's message box waits: Esc is its OK
  function gameRunning() {
    return Module.page.firstFrameAt !== null && Module.page.endedWith === null;
  }
  window.addEventListener('keydown', (event) => {
    if (event.key === 'F11') {
      event.preventDefault();
      event.stopPropagation();
      if (!event.repeat) toggleFullScreen();
    } else if (event.key === 'Tab') {
      // Tab moves the focus between the game and the page's buttons, as on
      // any page, with a ring around the one that has it.
      event.stopPropagation();
      document.body.classList.add('tabbing');
    } else if (event.key === 'Escape' && !confirmBox.hidden) {
      event.preventDefault();
      event.stopPropagation();
      keepPlaying();
    } else if (event.key === 'Escape' && gameRunning() && !boxOpen) {
      // Esc leaves the full screen as it does on every page (the browser
      // may have done so already); only then does it ask to end the game.
      event.preventDefault();
      event.stopPropagation();
      if (document.fullscreenElement) document.exitFullscreen().catch(() => {});
      else if (!event.repeat && performance.now() - leftFullScreenAt > 250) askToEnd();
    }
  }, {capture: true});
  // Space and Enter press the page's button that has the focus, not GO: the
  // game never hears them (nor their keypress and keyup, which a button
  // acts on).
  for (const holder of [document.getElementById('bar'), confirmBox, ended, loading]) {
    for (const type of ['keydown', 'keypress', 'keyup']) {
      holder.addEventListener(type, (event) => {
        if (event.key === ' ' || event.key === 'Enter' || !confirmBox.hidden) event.stopPropagation();
      });
    }
  }

  // Ending the game throws its coins away: the page asks first, keeping on
  // playing the answer that Enter gives. The game runs on behind the
  // question.
  let coinsAtStake = 0;
  const confirmText = document.getElementById('confirm-text');
  function coinsWord(count) { return count === 1 ? '1 coin' : count + ' coins'; }
  function askToEnd() {
    confirmText.textContent = 'End the game? ' + coinsWord(coinsAtStake) + ' will be lost';
    confirmBox.hidden = false;
    document.getElementById('keep').focus();
  }
  function keepPlaying() {
    confirmBox.hidden = true;
    canvas.focus();
  }
  document.getElementById('keep').addEventListener('click', keepPlaying);
  document.getElementById('end').addEventListener('click', () => {
    confirmBox.hidden = true;
    Module.page.endRequests += 1;
    wakeGame();
  });
  confirmBox.addEventListener('keydown', (event) => {
    // The two answers take the focus in turn.
    if (event.key !== 'Tab') return;
    event.preventDefault();
    const other = document.activeElement === document.getElementById('keep') ? 'end' : 'keep';
    document.getElementById(other).focus();
  });

  // What the game shows change is told in words, politely, in the live
  // region: a coin total once it has settled (a payout counts coin by coin),
  // where the light stopped and what it won, a message box's text.
  const NEWS_COINS = 0, NEWS_STOP = 1, NEWS_BOX = 2, NEWS_BOX_GONE = 3;
  const COINS_SETTLE_MS = 700;
  let coinsTimer = null, toldTotal = null;
  function say(text, lang) {
    newsLine.textContent = '';
    const line = document.createElement('span');
    if (lang) line.lang = lang;
    line.textContent = text;
    newsLine.appendChild(line);
  }
  function news(kind, text, atStake, figure, multiple, button) {
    if (kind === NEWS_COINS) {
      coinsAtStake = atStake;
      if (text === toldTotal) return;
      toldTotal = text;
      clearTimeout(coinsTimer);
      coinsTimer = setTimeout(() => say('Coins: ' + text), COINS_SETTLE_MS);
    } else if (kind === NEWS_STOP) {
      const won = Number(text) || 0;
      say('The light stopped on figure ' + figure + ' (×' + multiple + '). ' +
          (won > 0 ? 'You won ' + coinsWord(won) + '; GO collects them.' : 'No win.'));
    } else if (kind === NEWS_BOX) {
      boxOpen = true;
      Module.page.boxButton = button;
      say(text, 'zh-CN');
    } else if (kind === NEWS_BOX_GONE) {
      boxOpen = false;
      Module.page.boxButton = null;
    }
  }

  // A failure before the first frame is the game's failure to start: the
  // player reads what broke, with the file's name, and may try again,
  // instead of watching a spinner that turns for ever.
  const retryButton = document.getElementById('retry');
  retryButton.addEventListener('click', () => location.reload());
  function failedToStart(what) {
    if (Module.page.firstFrameAt !== null || Module.page.failed) return;
    Module.page.failed = what;
    loading.hidden = false;
    loading.querySelector('.spinner').hidden = true;
    loading.querySelector('p').textContent = 'The game could not start: ' + what;
    retryButton.hidden = false;
    retryButton.focus();
  }

  window.Module = {
    canvas: canvas,
    print: (text) => console.log(text),
    printErr: (text) => console.error(text),
    onAbort(what) { failedToStart(String(what)); },
    locateFile: (file) => hostName(file),
    page: {
      firstFrameAt: null,   // performance.now() of the first present
      presentTimes: null,   // an array while someone measures: performance.now() of every present
      endedWith: null,      // the game's exit code, once it has ended
      failed: null,         // what kept the game from starting
      muteRequests: mutedLastTime() ? 1 : 0,  // presses of the speaker button the game has not yet taken
      endRequests: 0,       // answers "End the game" the game has not yet taken
      boxButton: null,      // where the waiting box's OK is, in the game's coordinates
      packs: [],            // the packs of pictures (ArrayBuffers) the program has not yet taken
      muted(on) {
        muteButton.setAttribute('aria-pressed', on ? 'true' : 'false');
        rememberMute(!!on);
      },
      groundColour(rgb) {
        document.documentElement.style.setProperty('--ground', '#' + rgb.toString(16).padStart(6, '0'));
      },
      screenChanged: false, // set on a resize or a new pixel ratio until the program takes it
      room,
      screenForm,
      // Where the bar's buttons stand over the game when the page leaves no
      // margin: shares of the game's width and height, or none (its top
      // right corner).
      ownControlsPlace(x, y, width, height) {
        ownPlace = width > 0 && height > 0 ? {x, y, width, height} : null;
        fit();
      },
      news,
      windowOpened(tall) {
        document.body.classList.toggle('tall', !!tall);
        fit();
        if (confirmBox.hidden && !document.activeElement.closest('#bar')) canvas.focus();
      },
      presented() {
        const now = performance.now();
        if (this.firstFrameAt === null) {
          this.firstFrameAt = now;
          loading.hidden = true;
          if (wantedTwins) setTimeout(fetchTwins, 0);
        }
        if (this.presentTimes) this.presentTimes.push(now);
      },
      gameEnded(code) {
        this.endedWith = code;
        loading.hidden = true;
        confirmBox.hidden = true;
        ended.hidden = false;
        document.getElementById('again').focus();
      },
    },
  };

  // A file of the release, fetched and checked: it must come whole within
  // the limit, and be as long as the release says and hash the same. A
  // reload after a failure asks the host again rather than a cache.
  const reloaded = (performance.getEntriesByType('navigation')[0] || {}).type === 'reload';
  function fnv1a(bytes) {
    // FNV-1a over 32 bits: the host's damage (a cut, noise, another file)
    // shows in it, and it needs no secure origin as the browser's own
    // digests do.
    let hash = 0x811c9dc5;
    for (let i = 0; i < bytes.length; ++i) hash = Math.imul(hash ^ bytes[i], 0x01000193);
    return (hash >>> 0).toString(16).padStart(8, '0');
  }
  // A request the host must answer within the limit; the file itself may
  // take as long as the network needs.
  function request(file) {
    const abort = new AbortController();
    const timer = setTimeout(() => abort.abort(), FETCH_LIMIT_MS);
    return fetch(hostName(file), {signal: abort.signal, cache: reloaded ? 'no-cache' : 'default'}).then((response) => {
      clearTimeout(timer);
      if (!response.ok) throw new Error(file + ' could not be loaded (the host answered ' + response.status + ').');
      return response;
    }, (error) => {
      clearTimeout(timer);
      if (abort.signal.aborted) throw new Error(file + ' did not come: the host gave no answer within ' +
                                                FETCH_LIMIT_MS / 1000 + ' seconds.');
      throw new Error(file + ' could not be loaded (' + (error && error.message || 'no answer from the host') + ').');
    });
  }
  function fetchChecked(file) {
    return request(file).then((response) => response.arrayBuffer()).then((bytes) => {
      const expected = RELEASE && RELEASE.files[file];
      if (expected && bytes.byteLength !== expected.size)
        throw new Error(file + ' is damaged: ' + bytes.byteLength + ' bytes came of ' + expected.size + '.');
      if (expected && fnv1a(new Uint8Array(bytes)) !== expected.hash)
        throw new Error(file + ' is damaged: its contents are not this version\'s.');
      return bytes;
    });
  }

  // The program is asked for at once, beside its loader, and compiles
  // while it arrives.
  const programFile = 'lumeko.wasm';
  const programBytes = request(programFile);
  programBytes.catch((error) => failedToStart(error.message));
  Module.instantiateWasm = (imports, done) => {
    programBytes.then((response) => {
      // A host that sends another type makes the streaming compile refuse:
      // the bytes are compiled once they are all there instead.
      const copy = response.clone();
      return WebAssembly.instantiateStreaming(response, imports).catch((error) =>
        copy.arrayBuffer().then((bytes) => WebAssembly.instantiate(bytes, imports), () => { throw error; }));
    }).then((made) => done(made.instance, made.module), (error) => {
      if (error instanceof WebAssembly.CompileError || error instanceof WebAssembly.LinkError)
        failedToStart(programFile + ' is damaged: ' + error.message);
      else failedToStart(error.message);
    });
    return {};
  };

  // The pictures, sounds and faces come beside the program, fetched while
  // the browser compiles it: lumeko.data before the program starts. The
  // pictures' sharp twins (lumeko-2x.data) only for a drawing scale of 2 or
  // more, once the first frame is up: the game is drawn at once with its
  // pictures enlarged, and afresh when the twins come. Without them it plays
  // on enlarged, and says nothing: the game is whole without them.
  const PACK_FILES = ['lumeko.data', 'lumeko-2x.data'];
  const pack = fetchChecked(PACK_FILES[0]).then((bytes) => { Module.page.packs[0] = bytes; });
  pack.catch((error) => failedToStart(error.message));
  Module.preRun = [() => {
    Module.addRunDependency(PACK_FILES[0]);
    pack.then(() => Module.removeRunDependency(PACK_FILES[0]), () => {});
    // The settings a test hands the program, as a desktop's environment
    // does (the manual's LUMEKO_TEST_ variables); a player's page has none.
    const forTests = window.lumekoTestEnvironment;
    if (forTests) for (const name of Object.keys(forTests)) {
      if (name.startsWith('LUMEKO_TEST_')) Module.ENV[name] = String(forTests[name]);
    }
  }];
  let wantedTwins = false, twinsAsked = false;
  function fetchTwins() {
    if (twinsAsked) return;
    twinsAsked = true;
    fetchChecked(PACK_FILES[1]).then((bytes) => {
      Module.page.packs[1] = bytes;
      Module.page.screenChanged = true;
      wakeGame();
    }, (error) => console.warn(error.message + ' The pictures stay enlarged.'));
  }
  Module.page.wantSharpTwins = () => {
    wantedTwins = true;
    if (Module.page.firstFrameAt !== null) setTimeout(fetchTwins, 0);
  };

  window.addEventListener('error', (event) => {
    const file = event.filename ? event.filename.split('/').pop() + ': ' : '';
    failedToStart(file + (event.message || String(event.error)));
  });
  window.addEventListener('unhandledrejection', (event) => failedToStart(String(event.reason)));
  const loader = document.createElement('script');
  const loaderFile = 'lumeko.js';
  const loaderTimer = setTimeout(() => failedToStart(loaderFile + ' did not come: the host gave no answer within ' +
                                                     FETCH_LIMIT_MS / 1000 + ' seconds.'), FETCH_LIMIT_MS);
  loader.src = hostName(loaderFile);
  loader.async = true;
  loader.onload = () => clearTimeout(loaderTimer);
  loader.onerror = () => {
    clearTimeout(loaderTimer);
    failedToStart(loaderFile + ' could not be loaded.');
  };
  document.body.appendChild(loader);

  // Installed, the game starts and plays with no network: the service
  // worker keeps this release's files. Only a released page has one.
  if (RELEASE && 'serviceWorker' in navigator)
    window.addEventListener('load', () => navigator.serviceWorker.register('sw.js').catch(() => {}));
})();
