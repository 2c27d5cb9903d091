#!/usr/bin/env python3
"""Answers every GET with 200 "ok", as the statistics service does, so that
the benchmarks' installer and uninstaller finish their one request the way
they would on a connected machine. Listens on 127.0.0.1:PORT until ended.

    statistics_responder.py PORT

The benchmarks use a port of their own: the end-to-end tests' server
(18931) may be running at the same time and must not see their requests."""
import http.server
import sys


class Handler(http.server.BaseHTTPRequestHandler):
    def do_GET(self):
        body = b"ok"
        self.send_response(200)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def log_message(self, *args):
        pass


if __name__ == "__main__":
    http.server.ThreadingHTTPServer(("127.0.0.1", int(sys.argv[1])), Handler).serve_forever()
