#!/usr/bin/python3
"""The floor for the feed's benchmark: Python's own threading HTTP server
answering one file's bytes under one ETag, and 304 when If-None-Match names it.
  static_feed.py FILE ETAG   prints "port N" once it listens on 127.0.0.1."""
import http.server
import sys

body = open(sys.argv[1], "rb").read()
etag = sys.argv[2]


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def do_GET(self):
        if self.headers.get("If-None-Match") == etag:
            self.send_response(304)
            self.send_header("ETag", etag)
            self.end_headers()
            return
        self.send_response(200)
        self.send_header("ETag", etag)
        self.send_header("Content-Type", "text/calendar; charset=utf-8")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def log_message(self, *args):
        pass


server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
print("port %d" % server.server_address[1], flush=True)
server.serve_forever()
