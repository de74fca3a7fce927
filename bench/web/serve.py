#!/usr/bin/env python3
"""Serves a folder on 127.0.0.1 (any free port, written to PORT_FILE) until a page posts its
result to /result, which is printed on the standard output.

Usage: serve.py FOLDER PORT_FILE
"""
import functools
import http.server
import sys
import threading


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, ".wasm": "application/wasm",
                      ".js": "text/javascript"}

    def do_POST(self):
        body = self.rfile.read(int(self.headers.get("Content-Length", "0")))
        self.send_response(204)
        self.end_headers()
        if self.path == "/result":
            sys.stdout.write(body.decode("utf-8") + "\n")
            sys.stdout.flush()
            threading.Thread(target=self.server.shutdown).start()

    def log_message(self, *arguments):
        pass


def main():
    folder, port_file = sys.argv[1], sys.argv[2]
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), functools.partial(Handler, directory=folder))
    with open(port_file, "w", encoding="utf-8") as out:
        out.write(str(server.server_address[1]))
    server.serve_forever()


if __name__ == "__main__":
    main()
