#!/usr/bin/env python3
"""Serves the game's page folder on 127.0.0.1, as a static host set up for it would.

Files with a precompressed copy beside them (NAME.gz, which the browser build writes) are
sent as that copy with "Content-Encoding: gzip" to browsers that accept it, so a first
visit downloads the compressed sizes. Only the folder's own files are served: no listing,
no paths outside it, GET and HEAD only.

    serve.py [--port PORT] FOLDER     PORT 0 picks a free one; the first line printed is
                                      "serving http://127.0.0.1:PORT/"
"""

import argparse
import http.server
import os
import sys
import urllib.parse

TYPES = {
    ".html": "text/html; charset=utf-8",
    ".js": "text/javascript; charset=utf-8",
    ".wasm": "application/wasm",
    ".data": "application/octet-stream",
    ".png": "image/png",
}


def accepts_gzip(header):
    """Whether an Accept-Encoding header allows gzip (a q of 0 refuses it)."""
    for part in (header or "").split(","):
        name, _, params = part.strip().partition(";")
        if name.strip().lower() in ("gzip", "*"):
            q = params.strip()
            return not (q.startswith("q=") and q[2:].strip() in ("0", "0.0", "0.00", "0.000"))
    return False


class PageHandler(http.server.BaseHTTPRequestHandler):
    root = ""
    server_version = "turnup-serve"

    def do_GET(self):
        self.send_page(with_body=True)

    def do_HEAD(self):
        self.send_page(with_body=False)

    def resolve(self):
        path = urllib.parse.unquote(urllib.parse.urlsplit(self.path).path)
        if path.endswith("/"):
            path += "turnup.html"
        file = os.path.realpath(os.path.join(self.root, path.lstrip("/")))
        if not file.startswith(self.root + os.sep) or not os.path.isfile(file):
            return None
        return file

    def send_page(self, with_body):
        file = self.resolve()
        if file is None:
            self.send_error(404, "no such file in the page folder")
            return
        body_file, encoding = file, None
        if os.path.isfile(file + ".gz") and accepts_gzip(self.headers.get("Accept-Encoding")):
            body_file, encoding = file + ".gz", "gzip"
        with open(body_file, "rb") as f:
            body = f.read()
        self.send_response(200)
        self.send_header("Content-Type", TYPES.get(os.path.splitext(file)[1], "application/octet-stream"))
        self.send_header("Content-Length", str(len(body)))
        if encoding:
            self.send_header("Content-Encoding", encoding)
        self.send_header("Vary", "Accept-Encoding")
        # Each build changes the files under the same names.
        self.send_header("Cache-Control", "no-cache")
        self.end_headers()
        if with_body:
            self.wfile.write(body)

    def log_message(self, format, *args):
        pass


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--port", type=int, default=8000, help="port on 127.0.0.1 (default: %(default)s; 0: any free)")
    parser.add_argument("folder", help="the page folder (turnup.html and the files beside it)")
    args = parser.parse_args()
    if not 0 <= args.port <= 65535:
        sys.exit("serve: the port must be a number from 0 to 65535, got %d" % args.port)
    folder = os.path.realpath(args.folder)
    if not os.path.isfile(os.path.join(folder, "turnup.html")):
        sys.exit("serve: %s holds no turnup.html; build the page first (tools/web/build.sh)" % folder)
    PageHandler.root = folder
    try:
        server = http.server.ThreadingHTTPServer(("127.0.0.1", args.port), PageHandler)
    except OSError as error:
        sys.exit("serve: cannot listen on 127.0.0.1:%d (%s); pass another port" % (args.port, error.strerror))
    print("serving http://127.0.0.1:%d/" % server.server_address[1], flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    finally:
        server.server_close()


if __name__ == "__main__":
    main()
