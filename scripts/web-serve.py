#!/usr/bin/env python3
"""Serves the built site (build-web/site/) on 127.0.0.1 with the headers a school's server
should send (docs/deploying.md): the WebAssembly type, a Content-Security-Policy that
allows nothing from elsewhere, no sniffing of types. Prints the address; Ctrl+C ends it.

    web-serve.py [--port PORT] FOLDER      (PORT 0: a free one; the default 8026)
"""

import argparse
import functools
import http.server
import sys

CONTENT_SECURITY_POLICY = ("default-src 'none'; script-src 'self' 'wasm-unsafe-eval'; style-src 'self'; "
                           "img-src 'self' blob: data:; connect-src 'self'; base-uri 'none'; form-action 'none'; "
                           "frame-ancestors 'none'")


class SiteHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {
        ".html": "text/html; charset=utf-8",
        ".js": "text/javascript; charset=utf-8",
        ".css": "text/css; charset=utf-8",
        ".wasm": "application/wasm",
        "": "application/octet-stream",
    }

    def end_headers(self):
        self.send_header("Content-Security-Policy", CONTENT_SECURITY_POLICY)
        self.send_header("X-Content-Type-Options", "nosniff")
        self.send_header("Referrer-Policy", "no-referrer")
        super().end_headers()

    def list_directory(self, path):
        self.send_error(404)
        return None


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--port", type=int, default=8026)
    parser.add_argument("folder")
    args = parser.parse_args()
    handler = functools.partial(SiteHandler, directory=args.folder)
    with http.server.ThreadingHTTPServer(("127.0.0.1", args.port), handler) as server:
        print("Kelvane is served at http://127.0.0.1:%d/ (Ctrl+C ends it)" % server.server_address[1], flush=True)
        try:
            server.serve_forever()
        except KeyboardInterrupt:
            pass
    return 0


if __name__ == "__main__":
    sys.exit(main())
