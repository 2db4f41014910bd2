#!/usr/bin/env python3
"""A local stand-in for the two web services the program queries, and for
the ways a server can go wrong. Serves on 127.0.0.1 at a free port, which it
writes to --port-file, and stops by itself after --lifetime seconds.

Pages, shaped like the services' pages and written in GBK:
  /ip2city.asp               "您的IP是：[client address] 来自：本机地址" (charset in a <meta>)
  /ips.asp                   the location of the client's address, with the result footer
  /ips.asp?ip=X&action=2     the query page: heading, what arrived as ip (read as GBK), footer
  /?m=N                      the mobile-number page: error hint, result table, "→" link
  /text/CODEC/HOW            a sample text in CODEC, declared by HOW: header, meta, bom or none
  /count/KEY                 "第N次": how often KEY was asked for

Prefixes that change how the rest of the path is served:
  /gzip/...                  gzip-encoded when the client accepts it
  /redirect/...              a 302 to the same path without this prefix
  /slow/MS/...               answered after MS milliseconds
  /long/SHAPE/...            a long answer right after each page's marker, within
                             the 2 MiB body cap: line-KIB, one text node of KIB KiB
                             (no line break); lines-KIB, KIB KiB of short lines;
                             paragraphs-KIB, of lines of 306 characters
  /hostile/KIND/...          a broken server: refused is a closed port; reset,
                             stall, stall-body, trickle (the body a byte at a
                             time), trickle-headers, trickle-status, huge,
                             huge-unannounced,
                             bad-chunks, wrong-charset, loop, missing, empty,
                             silent-close, garbage

It also serves as a proxy would, for a program whose services are elsewhere:
a request naming a whole address (http://ip138.com/ip2city.asp) is served by
the path after the host.
"""
import argparse
import gzip
import html
import os
import socket
import struct
import threading
import time
import urllib.parse
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer

FOOTER = "如果您发现查询结果不详细或不正确，请使用IP数据库自助添加功能进行修正"
STALL_SECONDS = 20  # a stalled answer never lasts longer than this
HUGE_BYTES = 3 * 1024 * 1024

SAMPLES = {
    "gbk": "简体中文：您好，世界",
    "big5": "繁體中文：您好，世界",
    "utf-8": "混合 Ünïcödé 中文 😀",
    "gb18030": "简体中文 ㈠ ①",
}

counts = {}
counts_lock = threading.Lock()


def page(title, body, charset_meta=None):
    meta = f'<meta http-equiv="Content-Type" content="text/html; charset={charset_meta}">' if charset_meta else ""
    return (
        '<!DOCTYPE html PUBLIC "-//W3C//DTD XHTML 1.0 Transitional//EN">\r\n'
        f"<html><head>{meta}<title>{title}</title>\r\n"
        # Marker-like text that is not part of the body.
        "<script type=\"text/javascript\">var tip='是：[0.0.0.0] 手机号码有误请重新输入 →';</script>\r\n"
        "<style>body{font-size:12px}</style></head>\r\n"
        f"<body>\r\n{body}\r\n</body></html>\r\n"
    )


BODY_CAP = 2 * 1024 * 1024
LONG_RUN = "广东省深圳市电信ABCabc123"  # 18 characters, 28 bytes in GBK


def long_answer(shape):
    """The text of a /long/ shape: line-KIB or lines-KIB (KiB in GBK)."""
    how, _, kib = shape.partition("-")
    size = min(int(kib or "16") * 1024, BODY_CAP - 8 * 1024)  # the rest of the page fits too
    unit = {"line": LONG_RUN, "lines": LONG_RUN + "<br>", "paragraphs": LONG_RUN * 17 + "<br>"}[how]
    count = size // len(unit.encode("gbk"))
    return unit * count


def ip2city(client, long=""):
    return page("您的IP地址", f"<center>您的IP是：[{long}{client}] 来自：本机地址</center>", charset_meta="gb2312")


def location(client, long=""):
    return page(
        "IP地址查询",
        f"<table><tr><td>您的IP地址是：{long}{client} 所在地：本机地址 <font color=gray>{FOOTER}</font></td></tr></table>",
    )


def query_page(host, raw_query, long=""):
    values = urllib.parse.parse_qs(raw_query, keep_blank_values=True, encoding="gbk", errors="replace")
    ip = values.get("ip", [""])[0]
    action = values.get("action", [""])[0]
    heading = f"{host} IP查询(搜索IP地址的地理位置)"
    return page(
        heading,
        f'<table width="80%"><tr><td align="center"><h1>{html.escape(heading)}</h1>{long}</td></tr>\r\n'
        f"  <tr><td>您查询的IP：<b>{html.escape(ip)}</b></td></tr>\r\n"
        f"  <tr><td>参数个数：{len(values)}，action={html.escape(action)}</td></tr>\r\n"
        "  <tr><td><ul><li>本站数据：测试地址&nbsp;本站</li><li>参考数据：本机</li></ul></td></tr>\r\n"
        f"  <tr><td>{FOOTER}</td></tr></table>",
    )


def mobile_page(number, long=""):
    return page(
        "手机号码归属地查询",
        f'<div style="color:gray">手机号码有误请重新输入</div>{long}\r\n'
        f"<table><tr><td>您查询的手机号码</td><td>{html.escape(number)}</td></tr>\r\n"
        "<tr><td>卡号归属地</td><td>测试省 测试市</td></tr>\r\n"
        "<tr><td>卡类型</td><td>测试卡</td></tr></table>\r\n"
        '<p><a href="/">返回首页 →</a></p>',
    )


class Handler(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    # TCP_NODELAY on every connection: the head and the body of an answer
    # go out as two writes, and on a kept-alive connection the body would
    # otherwise wait for the client's delayed acknowledgement (some 40 ms).
    disable_nagle_algorithm = True

    def log_message(self, *args):
        pass

    def do_GET(self):
        target = self.path
        # A request sent through a proxy names the whole address (the
        # program's build services, with http_proxy pointing here): the page
        # is what follows the host.
        if "://" in target.partition("?")[0]:
            target = "/" + target.partition("://")[2].partition("/")[2]
        path, _, query = target.partition("?")
        parts = [p for p in path.split("/")[1:]]
        gzipped = False
        self.long = ""
        while parts and parts[0] in ("gzip", "redirect", "slow", "hostile", "long"):
            prefix = parts.pop(0)
            if prefix == "gzip":
                gzipped = "gzip" in self.headers.get("Accept-Encoding", "")
            elif prefix == "redirect":
                rest = "/" + "/".join(parts) + (f"?{query}" if query else "")
                return self.send_plain(302, b"", [("Location", rest)])
            elif prefix == "long":
                self.long = long_answer(parts.pop(0) if parts else "")
            elif prefix == "slow":
                time.sleep(int(parts.pop(0)) / 1000 if parts else 1)
            elif prefix == "hostile":
                return self.hostile(parts.pop(0) if parts else "", "/" + "/".join(parts), query)
        self.serve("/" + "/".join(parts), query, gzipped)

    # --- Pages ---

    def content(self, path, query):
        """(text, codec, Content-Type charset or None, status)"""
        host = (self.headers.get("Host") or "").rsplit(":", 1)[0]
        client = self.client_address[0]
        values = urllib.parse.parse_qs(query, keep_blank_values=True)
        if path == "/ip2city.asp":
            return ip2city(client, self.long), "gbk", None, 200
        if path == "/ips.asp":
            if "ip" in values:
                return query_page(host, query, self.long), "gbk", "gbk", 200
            return location(client, self.long), "gbk", "gbk", 200
        if path == "/" and "m" in values:
            return mobile_page(values["m"][0], self.long), "gbk", "gb2312", 200
        if path.startswith("/count/"):
            with counts_lock:
                counts[path] = counts.get(path, 0) + 1
                n = counts[path]
            return page("count", f"第{n}次"), "gbk", "gbk", 200
        return page("404", "没有这个页面"), "gbk", "gbk", 404

    def serve(self, path, query, gzipped):
        parts = path.split("/")
        if len(parts) >= 4 and parts[1] == "text":
            codec, how = parts[2], parts[3]
            sample = SAMPLES.get(codec, "")
            meta = f'<meta charset="{codec}">' if how == "meta" else ""
            body = f"<html><head>{meta}</head><body><p>{sample}</p></body></html>".encode(codec)
            if how == "bom" and codec == "utf-8":
                body = b"\xef\xbb\xbf" + body
            charset = codec if how == "header" else None
            return self.send_page(200, body, charset, gzipped)
        text, codec, charset, status = self.content(path, query)
        self.send_page(status, text.encode(codec), charset, gzipped)

    def send_page(self, status, body, charset, gzipped):
        headers = [("Content-Type", "text/html" + (f"; charset={charset}" if charset else ""))]
        if gzipped:
            body = gzip.compress(body)
            headers.append(("Content-Encoding", "gzip"))
        self.send_plain(status, body, headers)

    def send_plain(self, status, body, headers=()):
        self.send_response(status)
        for name, value in headers:
            self.send_header(name, value)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    # --- Broken servers ---

    def raw(self, data):
        self.wfile.write(data)
        self.wfile.flush()

    def stall(self):
        """Sends nothing more until the client gives up (or the stall ends)."""
        self.connection.settimeout(0.2)
        end = time.time() + STALL_SECONDS
        while time.time() < end:
            try:
                if self.connection.recv(4096) == b"":
                    break
            except socket.timeout:
                continue
            except OSError:
                break
        self.close_connection = True

    def trickle(self, data):
        end = time.time() + STALL_SECONDS
        for byte in data:
            if time.time() >= end:
                break
            try:
                self.raw(bytes([byte]))
            except OSError:
                break
            time.sleep(0.3)

    def hostile(self, kind, path, query):
        self.close_connection = True
        text, _, _, _ = self.content(path, query)
        body = text.encode("gbk")
        header = b"HTTP/1.1 200 OK\r\nContent-Type: text/html; charset=gbk\r\n"
        if kind == "reset":
            self.raw(header + f"Content-Length: {len(body) + 5000}\r\n\r\n".encode() + body)
            # An abortive close: RST instead of FIN.
            self.connection.setsockopt(socket.SOL_SOCKET, socket.SO_LINGER, struct.pack("ii", 1, 0))
        elif kind == "stall":
            self.stall()
        elif kind == "stall-body":
            self.raw(header + f"Content-Length: {len(body)}\r\n\r\n".encode() + body[: len(body) // 2])
            self.stall()
        elif kind in ("trickle", "trickle-headers", "trickle-status"):
            # A byte at a time, each well within the receive timeout, for
            # far longer than a page may take: the body after a prompt head,
            # the headers after a prompt status line, or all of it.
            head = header + f"Content-Length: {len(body)}\r\n\r\n".encode()
            prompt = {"trickle": len(head), "trickle-headers": head.index(b"\r\n") + 2, "trickle-status": 0}[kind]
            self.raw(head[:prompt])
            self.trickle(head[prompt:] + body)
        elif kind in ("huge", "huge-unannounced"):
            filler = b"<p>" + b"x" * 1020 + b"</p>"
            length = f"Content-Length: {HUGE_BYTES + len(body)}\r\n" if kind == "huge" else "Connection: close\r\n"
            self.raw(header + length.encode() + b"\r\n" + body)
            try:
                for _ in range(HUGE_BYTES // len(filler)):
                    self.wfile.write(filler)
            except OSError:
                pass
        elif kind == "bad-chunks":
            # The whole page in one chunk, then a size line that is no size.
            self.raw(header + b"Transfer-Encoding: chunked\r\n\r\n" + f"{len(body):x}\r\n".encode() + body +
                     b"\r\nzz-not-a-size\r\n" + b"more" * 100)
        elif kind == "wrong-charset":
            self.raw(b"HTTP/1.1 200 OK\r\nContent-Type: text/html; charset=utf-8\r\n" +
                     f"Content-Length: {len(body)}\r\n\r\n".encode() + body)
        elif kind == "loop":
            self.raw(b"HTTP/1.1 302 Found\r\nLocation: " + self.path.encode() + b"\r\nContent-Length: 0\r\n\r\n")
        elif kind == "missing":
            self.raw(b"HTTP/1.1 404 Not Found\r\nContent-Type: text/html; charset=gbk\r\n" +
                     f"Content-Length: {len(body)}\r\n\r\n".encode() + body)
        elif kind == "empty":
            self.raw(header + b"Content-Length: 0\r\n\r\n")
        elif kind == "silent-close":
            pass
        elif kind == "garbage":
            self.raw(b"SSH-2.0-OpenSSH_9.2\r\n" + body)
        else:
            self.send_plain(400, b"unknown kind")


class Server(ThreadingHTTPServer):
    daemon_threads = True
    allow_reuse_address = True


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--port-file", required=True)
    parser.add_argument("--lifetime", type=float, default=1800)
    args = parser.parse_args()
    server = Server(("127.0.0.1", 0), Handler)
    server.timeout = 0.5
    with open(args.port_file + ".tmp", "w") as f:
        f.write(str(server.server_address[1]))
    os.replace(args.port_file + ".tmp", args.port_file)
    end = time.time() + args.lifetime
    while time.time() < end:
        server.handle_request()
    server.server_close()


if __name__ == "__main__":
    main()
