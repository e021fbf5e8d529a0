// The page's own scripts against the browsers players have (the
// "browserslist" in package.json): eslint-plugin-compat refuses web APIs the
// targets lack, eslint-plugin-es-x syntax and built-ins newer than they parse.
// The page's scripts are checked as it is built; the scripts that build,
// test and measure it (node's) before its tests run (`make web-test`).
import js from "@eslint/js";
import compat from "eslint-plugin-compat";
import esX from "eslint-plugin-es-x";
import globals from "globals";

export default [
  {
    files: ["*.js"],
    languageOptions: {
      ecmaVersion: "latest",
      sourceType: "script",
      globals: { ...globals.browser, createKelmoraCore: "readonly" },
    },
    plugins: { compat, "es-x": esX },
    settings: {
      // Only what the targets lack outright; the page's own fallbacks cover the rest.
      polyfills: [],
    },
    rules: {
      ...compat.configs["flat/recommended"].rules,
      // ES2021 at most, and none of the RegExp features that came to
      // Safari later: what every target parses.
      ...esX.configs["flat/restrict-to-es2021"].rules,
      "es-x/no-regexp-lookbehind-assertions": "error",
      "es-x/no-regexp-unicode-property-escapes-2020": "error",
      "no-undef": "off",
    },
  },
  {
    files: ["**/*.mjs"],
    ignores: ["node_modules/**"],
    languageOptions: {
      ecmaVersion: "latest",
      sourceType: "module",
      globals: { ...globals.node },
    },
    rules: {
      ...js.configs.recommended.rules,
      // A function handed to the page runs there, with the browser's globals.
      "no-undef": "off",
      "no-unused-vars": ["error", { argsIgnorePattern: "^_", caughtErrors: "none" }],
    },
  },
];
