// The page's service worker: it keeps one complete build of the page (every file under a name
// that carries its hash, checked against the hash listed here) so the game starts and plays with
// no network. A new build is downloaded whole in the background while the old one plays, and
// steps in as soon as it is complete: a page already running has every file of its build loaded
// and plays its round on untouched, and the next start loads the new build. A download that
// fails or does not match its hash discards the new build, and the last complete one goes on
// serving. The saves live in IndexedDB, which this worker never touches.
'use strict';

const version = '@@version@@';
const files = @@files@@;
const cachePrefix = 'armwrestle-page-';
const cacheName = cachePrefix + version;

// The page's files by their path in the scope; the page itself is "./".
const scopePath = new URL(self.registration.scope).pathname;
const listed = new Map(files.map(file => [file.url, file]));

function hex(buffer) {
    return Array.from(new Uint8Array(buffer), byte => byte.toString(16).padStart(2, '0')).join('');
}

async function download(file) {
    // The hashed names never change, so the browser's own cache may give them (a first visit has
    // just downloaded them); the fixed names are asked of the host again.
    const fixed = !/\.[0-9a-f]{16}\.[a-z]+$/.test(file.url);
    const response = await fetch(file.url, {cache: fixed ? 'no-cache' : 'default'});
    if (!response.ok) {
        throw new Error(`${file.url}: ${response.status} ${response.statusText}`);
    }
    const body = await response.clone().arrayBuffer();
    const digest = hex(await crypto.subtle.digest('SHA-256', body));
    if (digest !== file.sha256) {
        throw new Error(`${file.url}: ${body.byteLength} bytes that are not the build's`);
    }
    return response;
}

self.addEventListener('install', event => {
    event.waitUntil((async () => {
        try {
            const responses = await Promise.all(files.map(download));
            const cache = await caches.open(cacheName);
            await Promise.all(files.map((file, i) => cache.put(file.url, responses[i])));
            await self.skipWaiting();
        } catch (error) {
            // The build stays out whole; the one in use goes on serving.
            await caches.delete(cacheName);
            console.warn(`armwrestle: the new build ${version} is not taken: ${error.message}`);
            throw error;
        }
    })());
});

self.addEventListener('activate', event => {
    event.waitUntil((async () => {
        for (const name of await caches.keys()) {
            if (name.startsWith(cachePrefix) && name !== cacheName) {
                await caches.delete(name);
            }
        }
    })());
});

self.addEventListener('fetch', event => {
    const request = event.request;
    const url = new URL(request.url);
    if (request.method !== 'GET' || url.origin !== self.location.origin ||
        !url.pathname.startsWith(scopePath)) {
        return;
    }
    let name = url.pathname.slice(scopePath.length);
    if (request.mode === 'navigate' && (name === '' || name === 'index.html')) {
        name = './';  // the page, whatever its query
    }
    if (!listed.has(name)) {
        return;  // not the page's: the network, as without a worker
    }
    event.respondWith((async () => {
        const cache = await caches.open(cacheName);
        const kept = await cache.match(name);
        return kept || fetch(request);
    })());
});
