"""The browser test's web host: the site (build-web/site) served on a free port
of this machine as the README tells a host to serve it. A file asked for with
Accept-Encoding naming br or gzip is sent as its precompressed copy beside it
(file.br, file.gz) with Content-Encoding and the file's own type; every
answer says Vary: Accept-Encoding.

A test can make the host misbehave for one file: answer it with other bytes
(cut, noise, an HTML page with status 200), as missing (404), or never
(the connection held open without an answer), and can take the host off the
network altogether (every connection refused at once, as a machine offline).
"""
import http.server
import os
import threading

TYPES = {
    ".html": "text/html; charset=utf-8",
    ".js": "text/javascript; charset=utf-8",
    ".css": "text/css; charset=utf-8",
    ".wasm": "application/wasm",
    ".data": "application/octet-stream",
    ".png": "image/png",
    ".webmanifest": "application/manifest+json",
}
ENCODINGS = (("br", ".br"), ("gzip", ".gz"))


def name_on_host(root, file):
    """The name in a site of a file of the release ('lumeko.data' -> 'lumeko.<hash>.data')."""
    stem, _, ext = file.partition(".")
    for name in os.listdir(root):
        parts = name.split(".")
        if len(parts) == 3 and parts[0] == stem and parts[2] == ext:
            return name
    return file


class Site:
    def __init__(self, root, port=0):
        self.root = root
        self.faults = {}        # file name on the host -> bytes, "missing" or "hold"
        self.offline = False
        self.sent = []          # (path, encoding, bytes sent) of every answer
        self.released = threading.Event()  # set: held answers end
        site = self

        class Handler(http.server.BaseHTTPRequestHandler):
            protocol_version = "HTTP/1.1"

            def log_message(self, *args):
                pass

            def do_GET(self):
                site.answer(self)

        class Server(http.server.ThreadingHTTPServer):
            def handle_error(self, request, client_address):
                pass  # a browser that went away, or a connection the host dropped on purpose

        self.server = Server(("127.0.0.1", port), Handler)
        self.server.daemon_threads = True
        self.url = f"http://127.0.0.1:{self.server.server_address[1]}/"
        threading.Thread(target=self.server.serve_forever, daemon=True).start()

    def name_of(self, file):
        return name_on_host(self.root, file)

    def answer(self, request):
        if self.offline:
            request.close_connection = True
            try:
                request.connection.shutdown(2)
            except OSError:
                pass
            return
        path = request.path.split("?")[0].lstrip("/") or "index.html"
        fault = self.faults.get(path)
        if fault == "hold":
            self.released.wait(60)
            request.close_connection = True
            return
        full = os.path.join(self.root, path)
        if fault == "missing" or (fault is None and (".." in path or not os.path.isfile(full))):
            body = b"<!doctype html><title>404</title><p>Not found"
            self.send(request, 404, "text/html; charset=utf-8", body, None)
            return
        ext = os.path.splitext(path)[1]
        kind = TYPES.get(ext, "application/octet-stream")
        if isinstance(fault, bytes):
            self.send(request, 200, "text/html; charset=utf-8" if fault.lstrip().startswith(b"<") else kind,
                      fault, None)
            return
        accepted = request.headers.get("Accept-Encoding", "")
        for encoding, suffix in ENCODINGS:
            if encoding in accepted and os.path.isfile(full + suffix):
                with open(full + suffix, "rb") as f:
                    self.send(request, 200, kind, f.read(), encoding, path)
                return
        with open(full, "rb") as f:
            self.send(request, 200, kind, f.read(), None, path)

    def send(self, request, status, kind, body, encoding, path=None):
        request.send_response(status)
        request.send_header("Content-Type", kind)
        request.send_header("Content-Length", str(len(body)))
        request.send_header("Vary", "Accept-Encoding")
        # As the README tells a host: a file named by its contents' hash may
        # be kept for ever, the others are asked for afresh.
        hashed = path is not None and len(os.path.basename(path).split(".")) == 3
        request.send_header("Cache-Control", "max-age=31536000, immutable" if hashed else "no-cache")
        if encoding:
            request.send_header("Content-Encoding", encoding)
        request.end_headers()
        try:
            request.wfile.write(body)
        except OSError:
            return
        self.sent.append((path, encoding, len(body)))

    def close(self):
        self.released.set()
        self.server.shutdown()
        self.server.server_close()


def main():
    import argparse
    parser = argparse.ArgumentParser(description="Serves a site as a host that sends precompressed copies.")
    parser.add_argument("root")
    parser.add_argument("--port", type=int, default=8000)
    args = parser.parse_args()
    site = Site(os.path.abspath(args.root), port=args.port)
    print(f"Serving the game at {site.url} (Ctrl+C ends it)", flush=True)
    try:
        threading.Event().wait()
    except KeyboardInterrupt:
        site.close()


if __name__ == "__main__":
    main()
