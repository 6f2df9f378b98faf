#!/usr/bin/env python3
"""A small web server for the downloader tests, on 127.0.0.1 only.

Serves the files of one folder. "/slow/<name>" serves the same file in small pieces with pauses, so
a download can be watched and cancelled while it runs; a missing file gives 404. It prints
"PORT <number>" once it listens, and stops by itself when its standard input closes (the test that
started it is gone) or when its lifetime runs out.
"""

import argparse
import os
import sys
import threading
import time
from functools import partial
from http.server import SimpleHTTPRequestHandler, ThreadingHTTPServer

SLOW_PIECE = 4096
SLOW_PAUSE = 0.1


class Handler(SimpleHTTPRequestHandler):
    def log_message(self, format, *args):
        pass

    def do_GET(self):
        if self.path.startswith("/slow/"):
            self.serve_slowly(self.path[len("/slow"):])
        else:
            super().do_GET()

    def serve_slowly(self, path):
        file_path = self.translate_path(path)
        if not os.path.isfile(file_path):
            self.send_error(404, "File not found")
            return
        size = os.path.getsize(file_path)
        self.send_response(200)
        self.send_header("Content-Type", self.guess_type(file_path))
        self.send_header("Content-Length", str(size))
        self.end_headers()
        try:
            with open(file_path, "rb") as source:
                while True:
                    piece = source.read(SLOW_PIECE)
                    if not piece:
                        break
                    self.wfile.write(piece)
                    self.wfile.flush()
                    time.sleep(SLOW_PAUSE)
        except (BrokenPipeError, ConnectionResetError):
            pass


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--root", required=True)
    parser.add_argument("--lifetime", type=float, default=900.0)
    options = parser.parse_args()

    handler = partial(Handler, directory=options.root)
    server = ThreadingHTTPServer(("127.0.0.1", 0), handler)
    server.daemon_threads = True
    print("PORT %d" % server.server_address[1], flush=True)

    def stop_when_parent_leaves():
        sys.stdin.read()
        server.shutdown()

    threading.Thread(target=stop_when_parent_leaves, daemon=True).start()
    threading.Timer(options.lifetime, server.shutdown).start()
    server.serve_forever()
    os._exit(0)


if __name__ == "__main__":
    main()
