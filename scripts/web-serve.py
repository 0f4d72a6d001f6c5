#!/usr/bin/env python3
"""Serves the web build (build/web) to this machine and to phones on the same network.

Plain HTTP on PORT (8080); HTTPS on PORT + 363 (8443) with a self-signed certificate made once under
build/web-play/, because phone browsers give a page its motion sensor (tilt aiming) only over HTTPS or
from localhost. The phone warns about the certificate once; accept it to play with tilt.
"""
import functools
import http.server
import os
import socket
import ssl
import subprocess
import sys
import threading


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".data": "application/octet-stream",
                      ".js": "text/javascript"}

    def end_headers(self):
        # A new build is picked up by a reload.
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def log_message(self, format, *args):
        pass


def local_addresses():
    """This machine's IPv4 addresses other than loopback, read from its own configuration."""
    found = []
    try:
        out = subprocess.run(["hostname", "-I"], capture_output=True, text=True, timeout=5).stdout
        found = [a for a in out.split() if "." in a and not a.startswith("127.")]
    except (OSError, subprocess.SubprocessError):
        pass
    if not found:
        try:
            found = [a for a in socket.gethostbyname_ex(socket.gethostname())[2] if not a.startswith("127.")]
        except OSError:
            pass
    return found


def certificate(folder):
    """A self-signed certificate for HTTPS, made once; None when openssl is missing."""
    os.makedirs(folder, exist_ok=True)
    cert, key = os.path.join(folder, "cert.pem"), os.path.join(folder, "key.pem")
    if not (os.path.exists(cert) and os.path.exists(key)):
        try:
            subprocess.run(["openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "365",
                            "-subj", "/CN=fletchwin-web-play", "-keyout", key, "-out", cert],
                           check=True, capture_output=True, timeout=60)
        except (OSError, subprocess.SubprocessError):
            return None
    return cert, key


def main():
    site = sys.argv[1] if len(sys.argv) > 1 else "build/web"
    if not os.path.exists(os.path.join(site, "index.html")):
        sys.exit(f"web-play: {site}/index.html is missing; run `make web` first")
    port = int(os.environ.get("PORT", "8080"))
    handler = functools.partial(Handler, directory=site)
    servers = [http.server.ThreadingHTTPServer(("", port), handler)]
    tls = certificate(os.path.join(os.path.dirname(os.path.abspath(site)), "web-play"))
    if tls:
        secure = http.server.ThreadingHTTPServer(("", port + 363), handler)
        context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        context.load_cert_chain(*tls)
        secure.socket = context.wrap_socket(secure.socket, server_side=True)
        servers.append(secure)
    print(f"web-play: serving {site}")
    print(f"  on this machine:   http://localhost:{port}/")
    for address in local_addresses():
        print(f"  on a phone on the same network: http://{address}:{port}/")
        if tls:
            print(f"    with tilt aiming:              https://{address}:{port + 363}/ "
                  "(accept the certificate warning once)")
    print("  flags go in the address: ?autoplay, ?level=Bjorn&stage=2, ?lang=de, ?nofullscreen")
    print("Ctrl+C stops.")
    for s in servers[1:]:
        threading.Thread(target=s.serve_forever, daemon=True).start()
    try:
        servers[0].serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
