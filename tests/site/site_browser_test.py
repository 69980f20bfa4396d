"""The browser site in a real browser (headless Chromium through its driver),
opened from file:// with no server: the search box by keyboard, a Chinese
word of a description, a box of the SVG chart, the dark theme, the contents
tree's current page and the folded contents at 360 px.

usage: site_browser_test.py QUILLSTACK_CLI
"""
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.ui import WebDriverWait

CLI = sys.argv[1] if len(sys.argv) > 1 else "quillstack-cli"
WAIT = 20

HEADER = (
    "class CBrush : public CObject\n{\npublic:\n"
    "\tvoid Paint(); //\u7528\u753b\u7b14\u586b\u5145\u56fe\u5f62\n"  # 用画笔填充图形
    "\tint m_nWidth; //Width of the stroke\n};\n"
)


class SiteInBrowser(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.dir = tempfile.mkdtemp(prefix="qs-site-")
        project = os.path.join(cls.dir, "demo")
        subprocess.run([CLI, "demo", project], check=True, stdout=subprocess.DEVNULL)
        with open(os.path.join(project, "Header Files", "Brush.h"), "w", encoding="utf-8") as f:
            f.write(HEADER)
        subprocess.run([CLI, "generate", os.path.join(project, "Demo.qsp"), "--site"], check=True,
                       stdout=subprocess.DEVNULL)
        cls.site = os.path.join(project, "Site_Eng")
        options = webdriver.ChromeOptions()
        for arg in ("--headless=new", "--no-sandbox", "--disable-gpu", "--disable-dev-shm-usage",
                    "--window-size=1024,768"):
            options.add_argument(arg)
        options.binary_location = shutil.which("chromium") or "/usr/bin/chromium"
        service = Service(shutil.which("chromedriver") or "/usr/bin/chromedriver")
        cls.browser = webdriver.Chrome(service=service, options=options)

    @classmethod
    def tearDownClass(cls):
        cls.browser.quit()
        shutil.rmtree(cls.dir, ignore_errors=True)

    def open(self, page):
        self.browser.get("file://" + os.path.join(self.site, page))

    def results(self, text):
        box = self.browser.find_element(By.ID, "q")
        box.clear()
        box.send_keys(text)
        WebDriverWait(self.browser, WAIT).until(
            lambda b: b.find_elements(By.CSS_SELECTOR, "#results [role=option][id]"))
        return box, self.browser.find_elements(By.CSS_SELECTOR, "#results [role=option][id]")

    def test_search_by_keyboard_reaches_the_result(self):
        self.open("index.html")
        box = self.browser.find_element(By.ID, "q")
        box.send_keys("/")  # typed into the box: "/" only focuses from elsewhere
        box.clear()
        self.browser.find_element(By.TAG_NAME, "main").click()
        self.browser.find_element(By.TAG_NAME, "body").send_keys("/")
        self.assertEqual(self.browser.switch_to.active_element.get_attribute("id"), "q")
        box, options = self.results("getlayer")
        self.assertEqual(box.get_attribute("aria-expanded"), "true")
        self.assertTrue(options[0].text.startswith("GetLayer"), options[0].text)
        box.send_keys(Keys.ARROW_DOWN)
        self.assertEqual(box.get_attribute("aria-activedescendant"), options[0].get_attribute("id"))
        self.assertEqual(options[0].get_attribute("aria-selected"), "true")
        box.send_keys(Keys.ENTER)
        WebDriverWait(self.browser, WAIT).until(lambda b: "#GetLayer" in b.current_url)
        self.assertIn("/classes/", self.browser.current_url)
        anchor = self.browser.current_url.split("#")[1]
        self.assertTrue(self.browser.find_elements(By.ID, anchor))

    def test_a_chinese_word_of_a_description_is_found(self):
        self.open("index.html")
        _, options = self.results("\u586b\u5145")  # 填充
        self.assertTrue(any(o.text.startswith("Paint") for o in options), [o.text for o in options])

    def test_a_box_of_the_chart_leads_to_its_class(self):
        self.open("hierarchy.html")
        box = self.browser.find_element(By.CSS_SELECTOR, "svg a[href='classes/CBrush.html']")
        self.browser.execute_script("arguments[0].scrollIntoView({block: 'center'})", box)
        box.click()
        WebDriverWait(self.browser, WAIT).until(lambda b: b.current_url.endswith("/classes/CBrush.html"))
        # Its text is real text, found by the browser's find.
        self.assertIn("CBrush", self.browser.find_element(By.TAG_NAME, "h1").text)

    def test_dark_theme_and_the_current_page_in_the_contents(self):
        self.open("classes/CBrush.html")
        WebDriverWait(self.browser, WAIT).until(
            lambda b: b.find_elements(By.CSS_SELECTOR, "#contents a[aria-current=page]"))
        current = self.browser.find_element(By.CSS_SELECTOR, "#contents a[aria-current=page]")
        self.assertEqual(current.text, "CBrush")
        self.browser.find_element(By.CSS_SELECTOR, "button.theme").click()
        self.assertEqual(self.browser.find_element(By.TAG_NAME, "html").get_attribute("data-theme"), "dark")
        background = self.browser.execute_script("return getComputedStyle(document.body).backgroundColor")
        self.assertEqual(background, "rgb(13, 17, 23)")
        self.browser.find_element(By.CSS_SELECTOR, "button.theme").click()
        self.browser.execute_script("localStorage.removeItem('qs-theme')")

    def test_contents_fold_at_360_pixels(self):
        self.browser.set_window_size(360, 740)
        try:
            self.open("classes/CBrush.html")
            nav = self.browser.find_element(By.ID, "contents")
            self.assertFalse(nav.is_displayed())
            toggle = self.browser.find_element(By.CSS_SELECTOR, "button.nav-toggle")
            toggle.click()
            self.assertTrue(nav.is_displayed())
            self.assertEqual(toggle.get_attribute("aria-expanded"), "true")
            width = self.browser.execute_script("return document.documentElement.scrollWidth")
            self.assertLessEqual(width, 360)
        finally:
            self.browser.set_window_size(1024, 768)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
