#!/usr/bin/env python3
"""Opens a listing page of mirva (HtmlOutput) in headless Chromium through
chromedriver's WebDriver interface and follows its links as a reader would.

  html_browser.py follow PAGE SCREENSHOT
      clicks the link of the first jsr operand, then the first entry of the
      "called from" list of the routine it led to; after each click the line
      the link names must stand at the top of the window. Keeps a screenshot
      of the window after the second click. Exit 0 when both hold.
  html_browser.py time PAGE [RUNS]
      prints the time the page takes to load and to be laid out, in ms
      (median of RUNS loads, default 5).

Only the standard library is used: WebDriver is JSON over HTTP.
"""
import base64
import json
import os
import socket
import statistics
import subprocess
import sys
import time
import urllib.request

ELEMENT = "element-6066-11e4-a52e-4f735466cecf"


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


class Browser:
    def __init__(self, width=1000, height=700):
        self.port = free_port()
        self.driver = subprocess.Popen(
            ["chromedriver", "--port=%d" % self.port],
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.base = "http://127.0.0.1:%d" % self.port
        for _ in range(100):
            try:
                if self.call("GET", "/status")["value"].get("ready"):
                    break
            except OSError:
                pass
            time.sleep(0.1)
        args = ["--headless=new", "--disable-gpu", "--no-sandbox",
                "--hide-scrollbars", "--window-size=%d,%d" % (width, height)]
        binary = "/usr/bin/chromium"
        options = {"args": args}
        if os.path.exists(binary):
            options["binary"] = binary
        caps = {"capabilities": {"alwaysMatch": {
            "browserName": "chrome", "goog:chromeOptions": options}}}
        self.session = self.call("POST", "/session", caps)["value"]["sessionId"]

    def call(self, method, path, body=None):
        data = None if body is None else json.dumps(body).encode()
        request = urllib.request.Request(
            self.base + path, data=data, method=method,
            headers={"Content-Type": "application/json"})
        with urllib.request.urlopen(request, timeout=120) as reply:
            return json.load(reply)

    def do(self, method, path, body=None):
        return self.call(method, "/session/%s%s" % (self.session, path), body)["value"]

    def open(self, path):
        self.do("POST", "/url", {"url": "file://" + os.path.abspath(path)})

    def script(self, source, *args):
        return self.do("POST", "/execute/sync", {"script": source, "args": list(args)})

    def click(self, element):
        self.do("POST", "/element/%s/click" % element[ELEMENT], {})

    def screenshot(self, path):
        with open(path, "wb") as out:
            out.write(base64.b64decode(self.do("GET", "/screenshot")))

    def close(self):
        try:
            self.call("DELETE", "/session/" + self.session)
        finally:
            self.driver.terminate()
            self.driver.wait()


# The target of a link after it was followed: the hash it names, where the
# line it names stands, and the position of the page.
AFTER_CLICK = """
const id = location.hash.slice(1);
const line = document.getElementById(id);
return {hash: location.hash, top: line ? line.getBoundingClientRect().top : null,
        scroll: window.scrollY, text: line ? line.textContent : null};
"""

FIRST_JSR = """
for (const a of document.querySelectorAll('pre span[id] > a')) {
  const before = a.previousSibling;
  if (before && before.nodeType === 3 && before.textContent.endsWith(' jsr ')) return a;
}
return null;
"""

FIRST_CALLER = """
const line = document.getElementById(arguments[0]);
let node = line.previousSibling;
while (node) {
  if (node.nodeType === 3 && /called from $/.test(node.textContent) &&
      node.nextSibling && node.nextSibling.tagName === 'A') return node.nextSibling;
  node = node.previousSibling;
}
return null;
"""


def follow(page, screenshot):
    browser = Browser()
    problems = []
    try:
        browser.open(page)
        jsr = browser.script(FIRST_JSR)
        if not jsr:
            return ["no link on a jsr operand"]
        label = browser.script("return arguments[0].textContent;", jsr)
        browser.click(jsr)
        after = browser.script(AFTER_CLICK)
        print("jsr %s: %s, line at %s px: %s" % (label, after["hash"], after["top"], after["text"]))
        if after["hash"] != "#a" + label[1:].rjust(4, "0") or after["top"] is None:
            problems.append("the jsr link did not lead to line %s" % label)
        elif abs(after["top"]) > 1 or after["scroll"] <= 0:
            problems.append("line %s not at the top of the window" % label)
        caller = browser.script(FIRST_CALLER, after["hash"][1:])
        if not caller:
            return problems + ["no 'called from' link above %s" % label]
        label = browser.script("return arguments[0].textContent;", caller)
        browser.click(caller)
        after = browser.script(AFTER_CLICK)
        print("called from %s: %s, line at %s px: %s" % (label, after["hash"], after["top"], after["text"]))
        if after["hash"] != "#a" + label[1:].rjust(4, "0") or after["top"] is None:
            problems.append("the called-from link did not lead to line %s" % label)
        elif abs(after["top"]) > 1:
            problems.append("line %s not at the top of the window" % label)
        browser.screenshot(screenshot)
    finally:
        browser.close()
    return problems


LOAD_TIME = """
const t = performance.getEntriesByType('navigation')[0];
const paint = performance.getEntriesByName('first-contentful-paint')[0];
return {load: t.loadEventEnd - t.startTime, paint: paint ? paint.startTime : -1,
        lines: document.querySelectorAll('pre span[id]').length, links: document.links.length};
"""


def timing(page, runs):
    browser = Browser()
    try:
        results = []
        for _ in range(runs):
            browser.open("/dev/null")
            started = time.monotonic()
            browser.open(page)
            wall = (time.monotonic() - started) * 1000
            measured = browser.script(LOAD_TIME)
            results.append((measured["load"], wall, measured["paint"]))
        loads = [r[0] for r in results]
        walls = [r[1] for r in results]
        paints = [r[2] for r in results]
        print("%s: %d bytes, %d anchored lines, %d links" % (
            page, os.path.getsize(page), measured["lines"], measured["links"]))
        print("first contentful paint after %.0f ms, load event after %.0f ms (medians of %d loads;"
              " lowest load %.0f ms); the browser reported the page loaded after %.0f ms (median)"
              % (statistics.median(paints), statistics.median(loads), runs, min(loads),
                 statistics.median(walls)))
    finally:
        browser.close()


def main():
    if len(sys.argv) >= 4 and sys.argv[1] == "follow":
        problems = follow(sys.argv[2], sys.argv[3])
        for problem in problems:
            print("FAIL: " + problem)
        return 1 if problems else 0
    if len(sys.argv) >= 3 and sys.argv[1] == "time":
        timing(sys.argv[2], int(sys.argv[3]) if len(sys.argv) > 3 else 5)
        return 0
    print(__doc__)
    return 2


if __name__ == "__main__":
    sys.exit(main())
