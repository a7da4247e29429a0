// The service worker of the browser edition: it keeps every file the game
// needs to start and play, so that after the first visit the game starts
// with no network. Each release has a cache of its own, named by the
// release's hash; a new release fills its cache whole, checking every file's
// length and hash, before it takes over, and then removes the old caches.
// The page and its files carry their contents' hash in their names, so an
// old page never meets a new program. The release step
// (tools/web_release.py) writes the tables below.
'use strict';

const RELEASE = /*RELEASE*/'unreleased'/*RELEASE*/;
const PRECACHED = /*PRECACHED*/[]/*PRECACHED*/;
const KEPT_WHEN_FETCHED = /*KEPT_WHEN_FETCHED*/[]/*KEPT_WHEN_FETCHED*/;
const CACHE = 'lumeko-' + RELEASE;
const scope = new URL(self.registration.scope);

// FNV-1a over 32 bits, as page.js checks the packs.
function fnv1a(bytes) {
  let hash = 0x811c9dc5;
  for (let i = 0; i < bytes.length; ++i) hash = Math.imul(hash ^ bytes[i], 0x01000193);
  return (hash >>> 0).toString(16).padStart(8, '0');
}

// A response that is the file the release names, or null.
async function checked(response, file) {
  if (!response.ok) return null;
  const bytes = new Uint8Array(await response.clone().arrayBuffer());
  return bytes.length === file.size && fnv1a(bytes) === file.hash ? response : null;
}

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(CACHE);
    for (const file of PRECACHED) {
      // A file named by its contents' hash is the same wherever it comes
      // from: the browser's cache spares the network the page just used.
      // The others are asked of the host afresh.
      const hashed = file.name.split('.').length === 3;
      const response = await checked(await fetch(new Request(file.name, {cache: hashed ? 'default' : 'no-cache'})),
                                     file);
      if (!response) throw new Error(file.name + ' did not come whole');
      await cache.put(new URL(file.name, scope).href, response);
    }
    await self.skipWaiting();
  })());
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys())
      if (name.startsWith('lumeko-') && name !== CACHE) await caches.delete(name);
    await self.clients.claim();
  })());
});

// The page's own files come from the cache, the page itself for any
// address of the folder; the rest goes to the network as it would.
self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET') return;
  const url = new URL(request.url);
  if (url.origin !== scope.origin || !url.pathname.startsWith(scope.pathname)) return;
  const path = url.pathname.slice(scope.pathname.length);
  const wanted = request.mode === 'navigate' && (path === '' || path === 'index.html') ? 'index.html' : path;
  const later = KEPT_WHEN_FETCHED.find((file) => file.name === wanted);
  if (!later && !PRECACHED.some((file) => file.name === wanted)) return;
  event.respondWith((async () => {
    const cache = await caches.open(CACHE);
    const kept = await cache.match(new URL(wanted, scope).href);
    if (kept) return kept;
    const response = await fetch(request);
    if (later && await checked(response, later)) await cache.put(new URL(wanted, scope).href, response.clone());
    return response;
  })());
});
