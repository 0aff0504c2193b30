// Browser tests on Debian's Chromium (nothing downloads a browser), headless,
// as root too: the site in build/web served on loopback.
import { defineConfig } from '@playwright/test';

// KERUMINA_TEST_PORT lets two checkouts test side by side.
const port = Number(process.env.KERUMINA_TEST_PORT ?? 8742);
export default defineConfig({
  testDir: 'tests',
  timeout: 60_000,
  workers: 1,
  reporter: [['list']],
  outputDir: '../build/web-test-results',
  use: {
    baseURL: `http://127.0.0.1:${port}/`,
    locale: 'ja-JP',
    launchOptions: {
      executablePath: process.env.KERUMINA_CHROMIUM ?? '/usr/bin/chromium',
      args: ['--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
        '--disable-component-update', '--disable-sync'],
    },
  },
  webServer: {
    command: `python3 -m http.server ${port} --bind 127.0.0.1 --directory ../build/web`,
    url: `http://127.0.0.1:${port}/`,
    reuseExistingServer: false,
  },
});
